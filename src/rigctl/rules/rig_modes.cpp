#include "rigctl/rules/rig_modes.h"

#include <cstdlib>

#include "core/rules/radio_types.h"
#include "radio/radio_description.h"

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

// The nearest of filters first..last to `passband`; a tie goes to the lower number, the wider.
int nearest(int first, int last, int passband) {
    int best = first;
    for (int f = first + 1; f <= last; ++f)
        if (std::abs(radioPassband(f) - passband) < std::abs(radioPassband(best) - passband)) best = f;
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
    return bpf == kDatHiFilter || bpf == kDatMedFilter;
}

int rigPassband(int bpf) {
    return radioPassband(bpf);
}

int rigFilterFor(RigMode m, int passband, int current) {
    if (m.mode == AM) return kAmFilter;
    if (m.mode == FM) return kFmFilter;
    if (m.data) {
        if (passband > 0) return nearest(kDatHiFilter, kDatMedFilter, passband);
        return isDataFilter(current) ? current : kDatHiFilter;
    }
    if (passband > 0) return nearest(1, kNarrowestFilter, passband);
    if (current >= 1 && current <= kNarrowestFilter) return current;
    return m.mode == CW ? kCwNormalFilter : kSsbNormalFilter;
}

RigCaps rigCaps() {
    RigCaps c;
    c.lowest = kLowestTunableHz;
    c.highest = kHighestTunableHz;
    c.lowestPowerMw = kLowestPowerW * 1000;
    c.highestPowerMw = kHighestPowerW * 1000;
    c.maxRit = kRitLimitHz;
    c.maxIfShift = kIfShiftLimitHz;
    c.modes = kAm | kCw | kUsb | kLsb | kFm | kPktUsb | kPktLsb;
    // The normal filter of each mode first: 2.4 kHz in SSB, 500 Hz in CW, "DAT Hi" in data.
    auto add = [&c](unsigned modes, int normal, int first, int last) {
        c.filters.push_back({modes, radioPassband(normal)});
        for (int f = first; f <= last; ++f)
            if (f != normal) c.filters.push_back({modes, radioPassband(f)});
    };
    add(kUsb | kLsb, kSsbNormalFilter, 1, kNarrowestFilter);
    add(kCw, kCwNormalFilter, 1, kNarrowestFilter);
    add(kPktUsb | kPktLsb, kDatHiFilter, kDatHiFilter, kDatMedFilter);
    add(kAm, kAmFilter, kAmFilter, kAmFilter);
    add(kFm, kFmFilter, kFmFilter, kFmFilter);
    c.getLevels = rig_level::kGetLevels;
    c.setLevels = rig_level::kSetLevels;
    c.targetableVfo = 0x2;  // the mode: the radio has one for both frequencies
    c.vfoOps = kRigOpTune;
    c.pttType = kRigPttRigMicData;
    return c;
}
