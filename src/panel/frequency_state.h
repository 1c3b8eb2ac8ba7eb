#pragma once
// The frequency display's working state. The main window inherits it, so the drawing and
// handling code reads these members by their own names.

struct FrequencyDisplayState {
    // The text last drawn in a frequency display or offered in a frequency dialog.
    char s_freq[20] = "";
    // Set while a band change lands on its stored frequencies: the digit step it takes is one
    // plain unit, whatever the keyboard's round-to-5 state and the tuning acceleration.
    bool landing_step = false;
};
