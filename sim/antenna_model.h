// The two antennas on ports A and B and the radio's antenna tuner memory.
#pragma once

#include <complex>
#include <vector>

namespace zt640sim {

using Reflection = std::complex<double>;  // reflection coefficient against 50 ohms

// Port 1 (A): a multiband dipole resonant in every amateur band from 80 m to 10 m.
// Port 2 (B): a long wire with broad, poorly matched resonances.
Reflection antennaReflection(int port, double hz);

// The reflection the transmitter sees through the tuner: a tuning cycle remembers a
// frequency per port and matches the antenna within about 1 % around it.
class AntennaTuner {
public:
    void tune(int port, double hz);
    void clear(int port);
    bool tunedNear(int port, double hz) const;
    Reflection reflection(int port, double hz) const;

private:
    struct Setting {
        int port;
        double hz;
    };
    std::vector<Setting> settings_;
};

// Reflected power in percent of the forward power.
double reflectedPercent(Reflection r);

}  // namespace zt640sim
