#pragma once
// The tuning knob's motion reports: the horizontal movement of the three-byte serial mouse
// protocol. The first byte has bit 6 set and carries bits 7 and 6 of the motion count in its
// bits 1 and 0; the second carries bits 5 to 0. The count is an 8-bit two's-complement number,
// positive for turning up.

constexpr int kKnobStill = 0, kKnobUp = 9, kKnobDown = 10;  // knob_rotation
constexpr unsigned kKeyUp = 38, kKeyDown = 40;

bool knobReportStarts(int b1);
// A second byte, taken as a signed byte, outside 1 to 64 makes the report empty or broken.
bool knobSecondByteValid(int b2);
int knobMotion(int b1, int b2);

// The arrow a motion presses, the rotation it leaves, and how many presses it asks for: one per
// unit of motion, at most two.
struct KnobTurn {
    unsigned key;
    int rotation;
    int presses;
};
KnobTurn knobTurn(int motion);

// The arrow held while the knob turns in `rotation`, 0 while it is still.
unsigned knobHeldKey(int rotation);
