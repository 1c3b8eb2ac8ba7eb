// The control that has the keyboard, drawn without its focus.
#include "core/dframe.h"

namespace {
bool valueFollowsBar(int id) {
    return id == 2 || id == 3 || id == 4 || id == 12 || id == 22;
}
}  // namespace

void DFrame::ClearSelect() {
    switch (select) {
        case 1:
            DrawMode(0, 1);
            break;
        case 2:
            DrawVFO(0, 1);
            break;
        case 3:
            DrawPot(6, 0, 0, 1);
            if (valueFollowsBar(pot_0)) DrawDispVal(pot_0, 0);
            break;
        case 4:
            DrawPot(7, 0, 0, 1);
            if (valueFollowsBar(pot_1)) DrawDispVal(pot_1, 0);
            break;
        case 5:
            DrawTune(0, 1);
            break;
        case 6:
            DrawReset(0, 1);
            break;
        default:
            break;
    }
}

void DFrame::clearSlideBarSelection() {
    if (select == 3 || select == 4) {
        ClearSelect();
        select = 0;
    }
}
