// The memory-channel and function-key tables that share the settings well.
#include "core/dframe.h"

void DFrame::DrawFuncKeys(int) {}
void DFrame::DrawChannels(int) {}
