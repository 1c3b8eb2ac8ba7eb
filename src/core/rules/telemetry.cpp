#include "core/rules/telemetry.h"

#include <cmath>

Telemetry classifyTelemetry(int b) {
    if (b < 0) return Telemetry::None;
    if (b < 128) return Telemetry::Signal;
    if (b == 128) return Telemetry::SquelchOpen;
    if (b == 129) return Telemetry::SquelchClosed;
    if (b <= 139) return Telemetry::Alc;
    if (b <= 189) return Telemetry::Forward;
    if (b <= 214) return Telemetry::Reflected;
    if (b <= 217) return Telemetry::Fault;
    if (b >= 220 && b <= 249) return Telemetry::HeatSink;
    return Telemetry::None;  // 218, 219, 250 to 253 and the acknowledgement bytes
}

int telemetryLevel(int b) {
    switch (classifyTelemetry(b)) {
        case Telemetry::Signal:
            return b;
        case Telemetry::Alc:
            return (b - 130) * 2;
        case Telemetry::Forward:
            return (b - 140) * 2;
        case Telemetry::Reflected:
            return (b - 190) * 2;
        case Telemetry::HeatSink:
            return static_cast<int>((b - 220) * 2.5 + 17.5);
        default:
            return 0;
    }
}

float vswrFrom(int fwd_pwr, int ref_pwr, int pwr_out) {
    const int watts = static_cast<int>(fwd_pwr * 1.0 / 100 * pwr_out);
    if (watts < 5) return 0.0f;
    double rho = std::sqrt(ref_pwr * 1.0 / 100);
    if (rho == 1.0) rho = 0.99;
    return static_cast<float>((1 + rho) / (1 - rho));
}
