#pragma once
// Shared with the main window through AppGlobals, which inherits this.

class TLogCallsign;

struct LogWindowGlobals {
    TLogCallsign* LogCallsignPtr = nullptr;  // the open logbook entry window, or null
};
