#pragma once
// The keyboard's and the knob's working state. The main window inherits it, so the drawing and
// handling code reads these members by their own names. What the keys share with the rest of
// the panel lives with it: the typed frequency, the tuning digit and its acceleration, the
// table cursor and the reference-frequency toggle in PanelState; the admission count, the held
// keys, the last key pressed and the knob's rotation in AppGlobals.

struct KeyboardState {
};
