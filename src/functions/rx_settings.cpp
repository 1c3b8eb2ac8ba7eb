// Receive settings.
#include "core/dframe.h"

void DFrame::UpdateSquelch(int, int) {}
