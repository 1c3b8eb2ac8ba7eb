#pragma once
// What the "Current Settings" block shows for each parameter index: the texts, where they
// go and the colours that differ from the value's own. Pure: the drawing routine only
// paints the runs in order.
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "core/state.h"

struct TextRun {
    int x = 0, y = 0;
    QString text;
    std::optional<QColor> textColour;  // in place of the value's text colour
    std::optional<QColor> background;  // in place of the value's background
    int font = 5;                      // index into the window's fonts
    int room = 0;                      // > 0: the pixels the text has, its font narrowed to fit
};

struct DispValue {
    struct Fill {
        int left, top, right, bottom;
    };
    std::optional<Fill> blackFill;  // filled black before any text
    std::vector<TextRun> runs;      // in drawing order: blanks first
    bool empty() const { return !blackFill && runs.empty(); }
};

// The colours of a value before the table's exceptions.
struct ValueColours {
    QColor text, background;
};
ValueColours valueColours(bool inactive, int highlight);

// A parameter is shown inactive only in AM or FM, when its command letter's first row in
// the letter table has the "inactive in AM and FM" bit. Letter 0: the index has no command.
bool inactiveInAmFm(int mode, int letter, const COMMANDS (&table)[48]);

// The runs for index `val`; nothing for an index without a field or a value without a
// matching table row. `shiftHeld`: the Shift key at drawing time (function-key status).
DispValue dispValue(int val, const RadioState& s, bool shiftHeld, bool inactive);
