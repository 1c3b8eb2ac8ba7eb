// The two general slide bars, the volume bar and the band bar; drawn and set with the bars.
#include "core/dframe.h"

int DFrame::DrawPot(int, int, int, int) { return 0; }
int DFrame::DrawVol(int, int, int) { return 0; }
int DFrame::DrawBandPot(int, int) { return 0; }
