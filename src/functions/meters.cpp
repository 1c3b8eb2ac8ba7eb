// The receive and transmit meters; drawn with the meters.
#include "core/dframe.h"

void DFrame::DrawRxSignal(int) {}
void DFrame::DrawTxSignal(int) {}
void DFrame::DrawRxMeter() {}
void DFrame::DrawTxMeter() {}
void DFrame::DrawFwdPwr() {}
void DFrame::DrawSquelch(int) {}
void DFrame::DrawFault(int) {}
