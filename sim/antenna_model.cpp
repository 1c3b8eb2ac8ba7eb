#include "sim/antenna_model.h"

#include <algorithm>
#include <cmath>

namespace zt640sim {

namespace {

struct Antenna {
    std::vector<double> resonancesHz;
    double resistance;  // ohms at resonance
    double q;
};

const Antenna& antennaOn(int port) {
    static const Antenna dipole{
        {3650000, 7100000, 10120000, 14200000, 18110000, 21200000, 24940000, 28500000}, 45.0, 12.0};
    static const Antenna longWire{
        {1850000, 5400000, 9500000, 13800000, 17500000, 22000000, 26500000}, 120.0, 3.0};
    return port == 2 ? longWire : dipole;
}

constexpr double kMatchSpan = 0.01;  // the tuner holds its match over 1 % of the frequency

}  // namespace

Reflection antennaReflection(int port, double hz) {
    const Antenna& a = antennaOn(port);
    hz = std::max(hz, 100000.0);
    // The nearest resonance decides; a series-resonant circuit around it.
    double fr = a.resonancesHz.front();
    for (double r : a.resonancesHz)
        if (std::fabs(std::log(hz / r)) < std::fabs(std::log(hz / fr))) fr = r;
    const std::complex<double> z(a.resistance, a.resistance * a.q * (hz / fr - fr / hz));
    return (z - 50.0) / (z + 50.0);
}

void AntennaTuner::tune(int port, double hz) {
    settings_.erase(std::remove_if(settings_.begin(), settings_.end(),
                                   [&](const Setting& s) {
                                       return s.port == port && std::fabs(s.hz - hz) < kMatchSpan * hz;
                                   }),
                    settings_.end());
    settings_.push_back({port, hz});
}

void AntennaTuner::clear(int port) {
    settings_.erase(
        std::remove_if(settings_.begin(), settings_.end(), [&](const Setting& s) { return s.port == port; }),
        settings_.end());
}

bool AntennaTuner::tunedNear(int port, double hz) const {
    return std::any_of(settings_.begin(), settings_.end(), [&](const Setting& s) {
        return s.port == port && std::fabs(s.hz - hz) < kMatchSpan * s.hz;
    });
}

Reflection AntennaTuner::reflection(int port, double hz) const {
    // Matched at the tuned frequency, fading back to the bare antenna at the edge of the span.
    double factor = 1.0;
    for (const Setting& s : settings_) {
        if (s.port != port) continue;
        const double off = std::fabs(s.hz - hz) / (kMatchSpan * s.hz);
        if (off < 1.0) factor = std::min(factor, 0.05 + 0.95 * off * off);
    }
    return antennaReflection(port, hz) * factor;
}

double reflectedPercent(Reflection r) {
    return std::norm(r) * 100.0;
}

}  // namespace zt640sim
