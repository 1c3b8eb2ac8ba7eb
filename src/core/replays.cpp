// The releases and presses the timers replay; the keyboard and mouse handlers fill them.
#include "core/dframe.h"

void DFrame::replayKeyUp() {}
void DFrame::replayMouseUp() {}
void DFrame::replayMousePress() {}
