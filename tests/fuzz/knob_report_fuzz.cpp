// The tuning knob's two-byte reports.
#include <cstdint>

#include "fuzz_check.h"
#include "radio/rules/knob_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (!knobReportStarts(data[i]) || !knobSecondByteValid(data[i + 1])) continue;
        const KnobTurn t = knobTurn(knobMotion(data[i], data[i + 1]));
        FUZZ_CHECK(t.rotation == kKnobStill || t.rotation == kKnobUp || t.rotation == kKnobDown);
        FUZZ_CHECK(t.key == 0 || t.key == kKeyUp || t.key == kKeyDown);
        FUZZ_CHECK(t.presses >= 0 && t.presses <= 2);
        const unsigned held = knobHeldKey(t.rotation);
        FUZZ_CHECK(held == 0 || held == kKeyUp || held == kKeyDown);
    }
    return 0;
}
