#pragma once
// The slide bars' drawing state. The main window inherits it, so the drawing and
// handling code reads these members by their own names.
//
// The bars keep nothing between two drawings that the setting does not already hold: the
// parameters on the bars (pot_0, pot_1, next_pot), the band bar's segment (bp_band,
// bp_lower, bp_upper) and vol_mute are panel state, and every knob is drawn from the stored
// value or the mouse point of the call.

struct SlideBarState {
};
