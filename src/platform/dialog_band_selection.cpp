// "BAND SELECTION".
#include "platform/dialogs_qt.h"

bool QtDialogs::bandSelection(TScanStruct&) { return false; }
