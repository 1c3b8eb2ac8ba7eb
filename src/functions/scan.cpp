// Memory and band scanning. No scan can be started yet, so there is none to pause or stop.
#include "core/dframe.h"

void DFrame::PauseScan(int) {}
void DFrame::StopScan() {}
void DFrame::DrawScan(int) {}
void DFrame::scanStep() {}
