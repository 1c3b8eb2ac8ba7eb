// The "Current Settings" block.
#include "core/dframe.h"

void DFrame::DrawDispLabel() {}
void DFrame::DrawDispVal(int, int) {}
