#pragma once
// The keyboard's and the knob's working state. The main window inherits it, so the drawing and
// handling code reads these members by their own names.

struct KeyboardState {
};
