// Frequency fields, typed entry and the 5x indicator. The digits, the stepping arithmetic and
// the entry come with the tuning; until then these draw nothing and tune nothing.
#include "core/dframe.h"

int DFrame::DrawFreqA(int, int) { return 0; }
int DFrame::DrawFreqB(int, int) { return 0; }
void DFrame::DrawFreqType(int) {}
void DFrame::ClearFreqType() {}
void DFrame::Draw5xTune(int) {}
