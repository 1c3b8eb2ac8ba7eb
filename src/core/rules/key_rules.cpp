#include "core/rules/key_rules.h"

#include <algorithm>

#include "core/rules/radio_types.h"

namespace {
constexpr int kWindowRows = 4;

int wrap(int i, int rows) {
    return ((i % rows) + rows) % rows;
}

bool inWindow(int pos, int top, int rows) {
    return wrap(pos - top, rows) < kWindowRows;
}
}  // namespace

int nextSelect(int select, bool backwards) {
    return wrap(select + (backwards ? -1 : 1), keyfocus::Reset + 1);
}

TableCursor moveTableCursor(int pos, int top, int rows, int delta) {
    pos = wrap(pos + delta, rows);
    if (!inWindow(pos, top, rows)) top = delta < 0 ? pos : wrap(pos - (kWindowRows - 1), rows);
    return {pos, top, wrap(top + kWindowRows - 1, rows)};
}

TableCursor tableFirstRow(int) {
    return {0, 0, kWindowRows - 1};
}

TableCursor tableLastRow(int rows) {
    return {rows - 1, rows - kWindowRows, rows - 1};
}

std::optional<int> undoStep(int cur, int oldest, int newest, bool redo) {
    if (cur == (redo ? newest : oldest)) return std::nullopt;
    return wrap(cur + (redo ? 1 : -1), 10);
}

int movedDigit(int digit, int delta) {
    return std::clamp(digit + delta, 1, 8);
}

ZeroRule zeroRule(int id) {
    switch (id) {
        case 2:
            return {'I', true};
        case 3:
            return {'n', true};
        case 12:
            return {'A', true};
        case 22:
            return {'E', true};
        case 28:
            return {'L', false};
        case 32:
            return {'j', true};
        default:
            return {0, false};
    }
}
