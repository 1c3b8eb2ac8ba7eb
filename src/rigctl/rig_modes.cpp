#include "rigctl/rig_modes.h"

#include <cstdlib>

#include "core/state.h"
#include "panel/frequency_steps.h"

namespace {
// The protocol's mode bits.
constexpr unsigned kAm = 0x1, kCw = 0x2, kUsb = 0x4, kLsb = 0x8, kFm = 0x20, kPktLsb = 0x400, kPktUsb = 0x800;

struct ModeName {
    RigMode mode;
    const char* name;
};
constexpr ModeName kModes[] = {{{USB, false}, "USB"},  {{LSB, false}, "LSB"}, {{CW, false}, "CW"},
                               {{AM, false}, "AM"},    {{FM, false}, "FM"},   {{USB, true}, "PKTUSB"},
                               {{LSB, true}, "PKTLSB"}};

// Filters 1 to 13: 3.5k, 2.7k, 2.4k, 2.1k, 1.7k, 1k, 500, 200, 100, DAT Hi, DAT Med, AM 6k, FM 15k.
// The radio states no width for its data filters: "DAT Hi" passes the whole 3 kHz data
// channel, "DAT Med" half of it.
constexpr int kPassband[14] = {0, 3500, 2700, 2400, 2100, 1700, 1000, 500, 200, 100, 3000, 1500, 6000, 15000};
constexpr int kSsbNormal = 3, kCwNormal = 7, kDatHi = 10, kDatMed = 11, kAmFilter = 12, kFmFilter = 13,
              kNarrowest = 9;

// The nearest of filters first..last to `passband`; a tie goes to the lower number, the wider.
int nearest(int first, int last, int passband) {
    int best = first;
    for (int f = first + 1; f <= last; ++f)
        if (std::abs(kPassband[f] - passband) < std::abs(kPassband[best] - passband)) best = f;
    return best;
}
}  // namespace

std::string rigModeName(int mode, int bpf) {
    const bool data = (mode == USB || mode == LSB) && isDataFilter(bpf);
    for (const ModeName& m : kModes)
        if (m.mode.mode == mode && m.mode.data == data) return m.name;
    return "USB";
}

std::optional<RigMode> rigModeFromName(const std::string& name) {
    for (const ModeName& m : kModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

bool isDataFilter(int bpf) {
    return bpf == kDatHi || bpf == kDatMed;
}

int rigPassband(int bpf) {
    return bpf >= 1 && bpf <= 13 ? kPassband[bpf] : 0;
}

int rigFilterFor(RigMode m, int passband, int current) {
    if (m.mode == AM) return kAmFilter;
    if (m.mode == FM) return kFmFilter;
    if (m.data)
        return passband > 0 ? nearest(kDatHi, kDatMed, passband) : isDataFilter(current) ? current : kDatHi;
    if (passband > 0) return nearest(1, kNarrowest, passband);
    if (current >= 1 && current <= kNarrowest) return current;
    return m.mode == CW ? kCwNormal : kSsbNormal;
}

RigCaps rigCaps() {
    RigCaps c;
    c.lowest = kLowestTunable;
    c.highest = kHighestTunable;
    c.lowestPowerMw = 1000;  // the power bar runs from 1 W to 100 W
    c.highestPowerMw = 100000;
    c.maxRit = 9900;
    c.maxIfShift = 1280;
    c.modes = kAm | kCw | kUsb | kLsb | kFm | kPktUsb | kPktLsb;
    // The normal filter of each mode first: 2.4 kHz in SSB, 500 Hz in CW, "DAT Hi" in data.
    for (const int f : {3, 1, 2, 4, 5, 6, 7, 8, 9}) c.filters.push_back({kUsb | kLsb, kPassband[f]});
    for (const int f : {7, 1, 2, 3, 4, 5, 6, 8, 9}) c.filters.push_back({kCw, kPassband[f]});
    for (const int f : {kDatHi, kDatMed}) c.filters.push_back({kPktUsb | kPktLsb, kPassband[f]});
    c.filters.push_back({kAm, kPassband[kAmFilter]});
    c.filters.push_back({kFm, kPassband[kFmFilter]});
    c.getLevels = rig_level::kGetLevels;
    c.setLevels = rig_level::kSetLevels;
    c.targetableVfo = 0x2;  // the mode: the radio has one for both frequencies
    return c;
}
