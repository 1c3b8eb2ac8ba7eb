#include "sim/band_model.h"

#include <algorithm>
#include <cmath>

#include "radio/radio_description.h"

namespace zt640sim {

namespace {

constexpr double kBandNoiseDbm = -118.0;   // atmospheric noise in 2.4 kHz
constexpr double kMeterFloorDbm = -124.0;  // the level detector reads nothing weaker
constexpr double kPreampGainDb = 10.0;
constexpr double kAttenuatorLossDb = 20.0;
constexpr double kSubcarrierSpacingHz = 100.0;

double toMilliwatts(double dbm) {
    return std::pow(10.0, dbm / 10.0);
}
double toDbm(double mw) {
    return 10.0 * std::log10(mw);
}

// Filter loss for a tone at hz: flat in the passband, steep skirts outside (60 dB at a
// quarter of the bandwidth beyond the edge), never more than 100 dB.
double filterLossDb(const Passband& pb, double hz) {
    const double width = std::max(pb.highHz - pb.lowHz, 50.0);
    double beyond = 0.0;
    if (hz < pb.lowHz) beyond = pb.lowHz - hz;
    if (hz > pb.highHz) beyond = hz - pb.highHz;
    if (beyond <= 0.0) return 0.0;
    return std::min(100.0, 6.0 + 216.0 * beyond / width);
}

double gainDb(const ReceiverSetup& rx) {
    return (rx.preamp ? kPreampGainDb : 0.0) - (rx.attenuator ? kAttenuatorLossDb : 0.0);
}

}  // namespace

int filterWidthHz(int bpf) {
    const int width = radioPassband(bpf);
    return width > 0 ? width : radioPassband(kSsbNormalFilter);
}

Passband passband(const ReceiverSetup& rx) {
    const double width = filterWidthHz(rx.bpf);
    const double shift = rx.ifShiftHz;
    switch (rx.mode) {
        case kRadioUsb:  // audio from about 100 Hz up
            return {rx.dialHz + 100.0 + shift, rx.dialHz + 100.0 + width + shift};
        case kRadioLsb:
            return {rx.dialHz - 100.0 - width + shift, rx.dialHz - 100.0 + shift};
        default:  // AM, CW, FM: centred on the dial
            return {rx.dialHz - width / 2 + shift, rx.dialHz + width / 2 + shift};
    }
}

BandModel::BandModel()
    : BandModel({
          {5000000.0, 0.0, -82.0},  // standard-frequency carriers
          {10000000.0, 0.0, -70.0},
          {15000000.0, 0.0, -76.0},
          {7040000.0, 0.0, -75.0},     // CW
          {7074000.0, 2700.0, -88.0},  // data
          {14074000.0, 2700.0, -80.0},
          {14200000.0, 2700.0, -60.0},  // voice
          {14230000.0, 2700.0, -73.0},
          {21300000.0, 2700.0, -68.0},
      }) {}

BandModel::BandModel(std::vector<Station> stations) : stations_(std::move(stations)) {}

double BandModel::noiseDbm(const ReceiverSetup& rx) const {
    const double width = filterWidthHz(rx.bpf);
    const double band = kBandNoiseDbm + 10.0 * std::log10(width / 2400.0) + gainDb(rx);
    return toDbm(toMilliwatts(band) + toMilliwatts(kMeterFloorDbm));
}

double BandModel::levelDbm(const ReceiverSetup& rx) const {
    const Passband pb = passband(rx);
    double mw = toMilliwatts(noiseDbm(rx));
    for (const Station& s : stations_) {
        const double strength = s.dbm + gainDb(rx);
        if (s.widthHz <= 0.0) {
            mw += toMilliwatts(strength - filterLossDb(pb, s.carrierHz));
            continue;
        }
        // A sideband signal spreads its power evenly over its occupied width.
        const double low = s.carrierHz + 300.0;
        const int parts = std::max(1, static_cast<int>((s.widthHz - 300.0) / kSubcarrierSpacingHz));
        const double each = strength - 10.0 * std::log10(parts);
        for (int i = 0; i < parts; ++i) {
            const double hz = low + (i + 0.5) * kSubcarrierSpacingHz;
            mw += toMilliwatts(each - filterLossDb(pb, hz));
        }
    }
    return toDbm(mw);
}

bool BandModel::carrierNear(double hz, double toleranceHz) const {
    return std::any_of(stations_.begin(), stations_.end(),
                       [&](const Station& s) { return std::fabs(s.carrierHz - hz) <= toleranceHz; });
}

int levelByte(double dbm) {
    const long b = std::lround(-dbm);
    return static_cast<int>(std::clamp(b, 0L, 127L));
}

}  // namespace zt640sim
