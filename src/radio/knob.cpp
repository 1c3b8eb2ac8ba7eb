// The tuning knob's reports.
#include "core/dframe.h"

void DFrame::Get_knob() {}
