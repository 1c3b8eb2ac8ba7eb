// The simulated band: a few fixed stations and the receiver's view of them through its filter.
#pragma once

#include <vector>

namespace zt640sim {

// One station. A carrier (width 0) sits on carrierHz; a voice or data station occupies
// carrierHz + 300 Hz up to carrierHz + widthHz, as an upper-sideband signal does.
struct Station {
    double carrierHz;
    double widthHz;
    double dbm;  // strength at the antenna socket
};

// What the receiver is set to, as far as the signal level depends on it.
struct ReceiverSetup {
    double dialHz = 14200000.0;  // receive frequency, RIT included
    int mode = 4;                // 1 AM, 2 CW, 3 FM, 4 USB, 5 LSB
    int bpf = 3;                 // band-pass filter 1..13
    int ifShiftHz = 0;
    bool attenuator = false;
    bool preamp = false;
};

struct Passband {
    double lowHz;
    double highHz;
};

int filterWidthHz(int bpf);
Passband passband(const ReceiverSetup& rx);

class BandModel {
public:
    BandModel();  // the default band: carriers across 40 m to 15 m and the standard-frequency carriers
    explicit BandModel(std::vector<Station> stations);

    const std::vector<Station>& stations() const { return stations_; }

    // Level the receiver measures, without the reading's own fluctuation, in dBm.
    double levelDbm(const ReceiverSetup& rx) const;
    // The receiver's noise floor alone, in dBm.
    double noiseDbm(const ReceiverSetup& rx) const;
    // A station's carrier lies within toleranceHz of hz.
    bool carrierNear(double hz, double toleranceHz) const;

private:
    std::vector<Station> stations_;
};

// Telemetry level byte: minus dBm, 0 (0 dBm) to 127 (-127 dBm and weaker).
int levelByte(double dbm);

}  // namespace zt640sim
