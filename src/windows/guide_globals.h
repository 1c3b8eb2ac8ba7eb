#pragma once
// Shared with the main window through AppGlobals, which inherits this.

struct GuideGlobals {
};
