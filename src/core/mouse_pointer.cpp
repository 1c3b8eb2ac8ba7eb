// Placing the mouse pointer on the panel.
#include "core/dframe.h"

// Filled with the mouse control, which also puts the pointer on the bar it drags.
void DFrame::moveMousePointer(int, int) {}
