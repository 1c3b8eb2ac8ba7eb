// The band sweep's share of the telemetry tick. No sweep can be started yet.
#include "core/dframe.h"

void DFrame::sweepStep(int) {}
void DFrame::sweepEnd() {}
