// "ANTENNA PORT FREQUENCY BANDS".
#include "platform/dialogs_qt.h"

bool QtDialogs::antennaPortBands(TAntPortStruct&) { return false; }
