// The releases and presses the timers replay; the keyboard and mouse handlers fill them.
#include "core/dframe.h"

// A key whose action an inhibit message interrupted is released once the operator chose Retry.
void DFrame::replayKeyUp() { EvKeyUp(static_cast<unsigned>(g.last_key_dn), 0, 0); }
void DFrame::replayMouseUp() {}
void DFrame::replayMousePress() {}
