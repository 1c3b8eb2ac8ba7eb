#include "panel/rules/table_rows.h"

#include <cstdio>

#include "functions/rules/channel_text.h"
#include "panel/rules/agc.h"

int tableRowEntry(int top, int r, int n) {
    // A scroll position that is out of range still lands on an entry.
    const int i = (top + r) % n;
    return i < 0 ? i + n : i;
}

std::vector<TableCell> channelRowCells(int index, const CHAN& c, const BPF_FILTERS (&filters)[13],
                                       bool lockoutOnly) {
    // "on" carries two blanks so that it covers an "off" drawn before it.
    std::vector<TableCell> cells{{52, c.lockout != 0 ? "on  " : "off"}};
    if (lockoutOnly) return cells;
    char agc[48];
    std::snprintf(agc, sizeof agc, "%5.3f", static_cast<double>(ConvertAGC(c.agc)));
    cells.push_back({24, std::to_string(index + 1)});
    cells.push_back({74, frequencyField(c.freq_a)});
    cells.push_back({138, frequencyField(c.freq_b)});
    cells.push_back({199, modeTableText(c.mode)});
    cells.push_back({228, agc});
    cells.push_back({260, filterName(filters, c.bpf)});
    return cells;
}

std::vector<TableCell> funcKeyRowCells(int slot, i32 rx, i32 tx, int mode) {
    char key[16];
    std::snprintf(key, sizeof key, slot < 8 ? "    F%d" : "Ctrl F%d", slot % 8 + 1);
    return {{39, key}, {112, frequencyField(rx)}, {197, frequencyField(tx)}, {295, modeTableText(mode)}};
}
