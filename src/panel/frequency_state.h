#pragma once
// The frequency display's working state. The main window inherits it, so the drawing and
// handling code reads these members by their own names.

struct FrequencyDisplayState {
    // The text last drawn in a frequency display or offered in a frequency dialog.
    char s_freq[20] = "";
};
