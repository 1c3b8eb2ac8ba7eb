#include "rigctl/rig_modes.h"

#include <cstdlib>

#include "core/state.h"
#include "panel/frequency_steps.h"

namespace {
// The protocol's mode bits.
constexpr unsigned kAm = 0x1, kCw = 0x2, kUsb = 0x4, kLsb = 0x8, kFm = 0x20;

struct ModeName {
    int mode;
    const char* name;
    unsigned bit;
};
constexpr ModeName kModes[] = {{USB, "USB", kUsb}, {LSB, "LSB", kLsb}, {CW, "CW", kCw}, {AM, "AM", kAm}, {FM, "FM", kFm}};

// Filters 1 to 13: 3.5k, 2.7k, 2.4k, 2.1k, 1.7k, 1k, 500, 200, 100, DAT Hi, DAT Med, AM 6k, FM 15k.
constexpr int kPassband[14] = {0, 3500, 2700, 2400, 2100, 1700, 1000, 500, 200, 100, 0, 0, 6000, 15000};
constexpr int kAmFilter = 12, kFmFilter = 13, kNarrowest = 9;
}  // namespace

std::string rigModeName(int mode) {
    for (const ModeName& m : kModes)
        if (m.mode == mode) return m.name;
    return "USB";
}

std::optional<int> rigModeFromName(const std::string& name) {
    for (const ModeName& m : kModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

int rigPassband(int bpf) { return bpf >= 1 && bpf <= 13 ? kPassband[bpf] : 0; }

int rigNearestFilter(int mode, int passband) {
    if (mode == AM) return kAmFilter;
    if (mode == FM) return kFmFilter;
    int best = 1;
    for (int f = 2; f <= kNarrowest; ++f)
        if (std::abs(kPassband[f] - passband) < std::abs(kPassband[best] - passband)) best = f;
    return best;
}

RigCaps rigCaps() {
    RigCaps c;
    c.lowest = kLowestTunable;
    c.highest = kHighestTunable;
    c.lowestPowerMw = 1000;  // the power bar runs from 1 W to 100 W
    c.highestPowerMw = 100000;
    c.maxRit = 9900;
    c.maxIfShift = 1280;
    c.modes = kAm | kCw | kUsb | kLsb | kFm;
    // The normal filter of each mode first: 2.4 kHz in SSB, 500 Hz in CW.
    for (const int f : {3, 1, 2, 4, 5, 6, 7, 8, 9}) c.filters.push_back({kUsb | kLsb, kPassband[f]});
    for (const int f : {7, 1, 2, 3, 4, 5, 6, 8, 9}) c.filters.push_back({kCw, kPassband[f]});
    c.filters.push_back({kAm, kPassband[kAmFilter]});
    c.filters.push_back({kFm, kPassband[kFmFilter]});
    return c;
}
