// The user guide window.
#include "core/dframe.h"

void DFrame::openUserGuide() {}
