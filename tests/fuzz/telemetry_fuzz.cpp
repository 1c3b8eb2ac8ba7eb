// The telemetry stream: every byte classifies, and the levels it carries are what the meters draw.
#include <cmath>
#include <cstdint>

#include "core/rules/telemetry.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fwd = 0, ref = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const Telemetry t = classifyTelemetry(data[i]);
        const int level = telemetryLevel(data[i]);
        if (t == Telemetry::Forward) fwd = level;
        if (t == Telemetry::Reflected) ref = level;
        if (t == Telemetry::Forward || t == Telemetry::Reflected || t == Telemetry::Alc) {
            FUZZ_CHECK(level >= 0 && level <= 255);
        }
        const float v = vswrFrom(fwd, ref, i + 1 < size ? data[i + 1] : 0);
        FUZZ_CHECK(std::isfinite(v) && v >= 0);
    }
    return 0;
}
