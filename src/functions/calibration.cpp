// The frequency-reference calibration's timer. No calibration can be started yet.
#include "core/dframe.h"

void DFrame::calibrationTimer() {}
