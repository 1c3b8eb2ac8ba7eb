// The Mode, VFO, "=", TUNE and RESET buttons with their titles; drawn with the tuning.
#include "core/dframe.h"

void DFrame::DrawMode(int, int) {}
void DFrame::DrawVFO(int, int) {}
void DFrame::DrawEqual(int, int) {}
void DFrame::DrawTune(int, int) {}
void DFrame::DrawReset(int, int) {}
