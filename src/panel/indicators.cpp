// Date and time, heat-sink temperature, the SP/CT/NR indicators and the key legend.
#include "core/dframe.h"

void DFrame::DrawDateTime() {}
void DFrame::GetDateTime(int) {}
void DFrame::DrawTemp(int) {}
void DFrame::DrawSpecProc(int) {}
void DFrame::DrawConstTune(int) {}
void DFrame::DrawNoiseRed(int) {}
void DFrame::UpdateConstTune(int) {}
void DFrame::DrawKeyLegend() {}
void DFrame::DrawTxIndicator(int) {}
