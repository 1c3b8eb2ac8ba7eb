// The logbook interface file that other logging programs read and write. Its exchange comes
// with the interface commands; until then nothing is published and no request is read, and
// the operator's stored choice is kept as it is.
#include "core/dframe.h"

void DFrame::LogiPublishMode(int) {}
void DFrame::LogiPublishFreq(int, i32) {}
void DFrame::logiExchange() {}
int DFrame::LogiOpen() { return 1; }
void DFrame::LogiClose() {}
