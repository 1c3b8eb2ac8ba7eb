// The control that has the keyboard, drawn without its focus.
#include "core/dframe.h"
#include "functions/rules/setting_bars.h"

namespace {
bool valueFollowsBar(int id) {
    return id == 2 || id == 3 || id == 4 || id == 12 || id == 22;
}
}  // namespace

void DFrame::ClearSelect() {
    switch (select) {
        case keyfocus::Mode:
            DrawMode(0, 1);
            break;
        case keyfocus::Vfo:
            DrawVFO(0, 1);
            break;
        case keyfocus::UpperBar:
            DrawPot(kUpperBar, 0, 0, 1);
            if (valueFollowsBar(pot_0)) DrawDispVal(pot_0, 0);
            break;
        case keyfocus::LowerBar:
            DrawPot(kLowerBar, 0, 0, 1);
            if (valueFollowsBar(pot_1)) DrawDispVal(pot_1, 0);
            break;
        case keyfocus::Tune:
            DrawTune(0, 1);
            break;
        case keyfocus::Reset:
            DrawReset(0, 1);
            break;
        default:
            break;
    }
}

void DFrame::clearSlideBarSelection() {
    if (select == keyfocus::UpperBar || select == keyfocus::LowerBar) {
        ClearSelect();
        select = keyfocus::None;
    }
}
