// The settings display and the slide-bar focus. The panel surface that these draw on comes
// with the window; until then a redraw request has nothing to draw.
#include "core/dframe.h"

void DFrame::DrawDispVal(int id, int focus) {
    (void)id;
    (void)focus;
}

void DFrame::ClearSelect() {}

void DFrame::clearSlideBarSelection() {
    if (select == 3 || select == 4) {
        ClearSelect();
        select = 0;
    }
}
