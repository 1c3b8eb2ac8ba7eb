#pragma once
// A slide bar set from a screen reader goes the keyboard's way: the bar takes the keyboard
// as Tab gives it, then moves by one step of the difference, with the lock, the command gate,
// the failure message and the undo entry the keys have.
class DFrame;

// `bar` 6 (upper) or 7 (lower); `target` in the steps of barPosition.
void setBarByReader(DFrame& f, int bar, int target);
void setVolumeByReader(DFrame& f, int target);
