#pragma once
// What the channel and function-key tables write on each of their four rows: the entry
// shown on a row and its texts with their columns. Pure: the drawing routines only paint them.
#include <string>
#include <vector>

#include "core/rules/radio_types.h"

struct TableCell {
    int x;
    std::string text;
};

// The entry on row r (0 to 3) of a table of n entries whose first visible row is top: the
// entries run on from top and wrap from the last to the first.
int tableRowEntry(int top, int r, int n);

// A channel row: the lockout column alone, or all seven columns.
std::vector<TableCell> channelRowCells(int index, const CHAN& c, const BPF_FILTERS (&filters)[13],
                                       bool lockoutOnly);

// A function-key row of memory `slot` (0 to 15) with its frequencies and mode.
std::vector<TableCell> funcKeyRowCells(int slot, i32 rx, i32 tx, int mode);
