#pragma once
// Shared with the main window through AppGlobals, which inherits this.
#include "platform/dialog_records.h"

class TUserGuide;

struct GuideGlobals {
    int combo_select = 0;            // the topic chosen in the topic dialog
    TUGuideStruct UGuideStruct;      // the topic dialog's list, filled once per run
    bool ug_list_read = false;       // "./ZT640.LST" has been read into UGuideStruct
    TUserGuide* UserGuidePtr = nullptr;  // the open viewer, or null
};
