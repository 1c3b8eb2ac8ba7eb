#pragma once
// Shared with the main window through AppGlobals, which inherits this.

class TCWBuf;
class TCWLiveType;

struct CwWindowGlobals {
    char tbuf[9][64]{};  // the nine lines of the buffers window: "1. " and CW buffer 1, ...
    // The open windows, or null while closed. Each window clears its own pointer when it goes.
    TCWBuf* CWBufPtr = nullptr;
    TCWLiveType* CWLiveTypePtr = nullptr;
};
