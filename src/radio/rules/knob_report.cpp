#include "radio/rules/knob_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

bool knobReportStarts(int b1) {
    return b1 >= 0 && (b1 & 0x40) != 0;
}

bool knobSecondByteValid(int b2) {
    const int v = static_cast<std::int8_t>(b2 & 0xFF);
    return v >= 1 && v <= 64;
}

int knobMotion(int b1, int b2) {
    return static_cast<std::int8_t>(((b1 & 3) << 6) | (b2 & 63));
}

KnobTurn knobTurn(int motion) {
    const int presses = std::min(std::abs(motion), 2);
    if (motion < 0) return {kKeyDown, kKnobDown, presses};
    return {kKeyUp, kKnobUp, presses};
}

unsigned knobHeldKey(int rotation) {
    if (rotation == kKnobUp) return kKeyUp;
    if (rotation == kKnobDown) return kKeyDown;
    return 0;
}
