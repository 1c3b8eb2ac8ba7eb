// The releases the timers replay; the mouse's replays live with the mouse handlers (core/mouse.cpp).
#include "core/dframe.h"

// A key whose action an inhibit message interrupted is released once the operator chose Retry.
void DFrame::replayKeyUp() {
    EvKeyUp(static_cast<unsigned>(last_key_dn), 0, 0);
}
