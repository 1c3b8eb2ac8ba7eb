#pragma once
// The small rules behind the keys: the keyboard selection's cycle, the table cursor, the undo
// ring's steps, the tuning digit and the zeroing of the selected bar.
#include <optional>

// Tab: none (0) → mode (1) → VFO (2) → bar 1 (3) → bar 2 (4) → tune (5) → reset (6) → none.
int nextSelect(int select, bool backwards);

// The four-row window of a table of `rows` rows; the window wraps over the table's end.
struct TableCursor {
    int pos, top, bottom;
};
// One row up (delta -1) or down (+1), wrapping over the ends; the window follows the cursor
// when it leaves it.
TableCursor moveTableCursor(int pos, int top, int rows, int delta);
TableCursor tableFirstRow(int rows);
TableCursor tableLastRow(int rows);

// The entry undo (back) or redo (forward) goes to, or nothing at the ring's end.
std::optional<int> undoStep(int cur, int oldest, int newest, bool redo);

// The tuning digit one place left (+1) or right (-1), between 1 and 8.
int movedDigit(int digit, int delta);

// The zeroing of a slide-bar parameter from the keyboard: the letter its inhibit check uses and
// whether its settings field is redrawn. Letter 0: the parameter has no zero.
struct ZeroRule {
    int letter;
    bool redrawField;
};
ZeroRule zeroRule(int id);
