#include "functions/rules/scan_rules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "functions/rules/channel_text.h"

ScanAction scanAction(int scan, int pause_scan, int hold_scan) {
    if (scan == 0) return ScanAction::Stop;
    if (pause_scan != 0 || hold_scan != 0) return ScanAction::Skip;
    switch (scan) {
        case 1:
            return ScanAction::MemoryNext;
        case 2:
            return ScanAction::MemoryFirst;
        case 3:
            return ScanAction::BandNext;
        case 4:
            return ScanAction::BandFirst;
        default:
            return ScanAction::None;
    }
}

int nextInGroup(int index) {
    const int next = index + 1;
    return next % 20 == 0 ? next - 20 : next;
}

bool scanStopsAt(const CHAN& c) {
    return c.lockout != 1 && !channelEmpty(c);
}

bool scanStartsAt(const CHAN& c) {
    return c.lockout == 0 && !channelEmpty(c);
}

std::optional<int> findScanChannel(const CHAN (&chan)[kChannels], int from, int count) {
    if (from < 0 || from >= kChannels) return std::nullopt;
    int i = from;
    for (int n = 0; n < count; ++n, i = nextInGroup(i))
        if (scanStopsAt(chan[i])) return i;
    return std::nullopt;
}

ScanStart memoryScanStart(const CHAN (&chan)[kChannels], int group) {
    int channel = (group - 1) * 20;
    for (int n = 0; n < 20; ++n, ++channel)
        if (channel >= 0 && channel < kChannels && scanStartsAt(chan[channel])) return {channel, channel};
    return {std::nullopt, channel};
}

i32 nextBandFrequency(i32 freq, i32 step, i32 start, i32 stop) {
    const std::int64_t next = static_cast<std::int64_t>(freq) + step;
    if ((step > 0 && next > stop) || (step < 0 && next < stop)) return start;
    // Past the ends of a long only when freq was already far outside the range.
    if (next > std::numeric_limits<i32>::max() || next < std::numeric_limits<i32>::min()) return start;
    return static_cast<i32>(next);
}

int scanPeriodMs(float dwell) {
    if (std::isnan(dwell)) return 1000;
    const double ms = std::trunc(static_cast<double>(dwell) * 1000.0);
    if (ms < 100.0) return 100;
    if (ms > 60000.0) return 60000;
    return static_cast<int>(ms);
}

namespace {
void fieldText(char (&field)[12], i32 hertz) {
    std::snprintf(field, sizeof field, "%9.3f", hertz / 1000.0);
}
}  // namespace

void fillBandFields(TScanStruct& r, i32 start, i32 stop, i32 step) {
    fieldText(r.fstart, start);
    fieldText(r.fstop, stop);
    fieldText(r.fstep, step);
}

i32 fieldHertz(const char (&field)[12]) {
    // A field without its NUL ends at its last byte.
    const double hz = std::trunc(leadingNumber(std::string(field, strnlen(field, sizeof field))) * 1000.0);
    if (std::isnan(hz)) return 0;
    // Far outside every limit either way; held so the conversion stays defined.
    if (hz > std::numeric_limits<i32>::max()) return std::numeric_limits<i32>::max();
    if (hz < std::numeric_limits<i32>::min()) return std::numeric_limits<i32>::min();
    return static_cast<i32>(hz);
}

BandLimits readBandFields(const TScanStruct& r) {
    return {fieldHertz(r.fstart), fieldHertz(r.fstop), fieldHertz(r.fstep)};
}

BandFieldFaults checkBandLimits(const BandLimits& l) {
    constexpr i32 kLow = 30000, kHigh = 30000000;
    BandFieldFaults f;
    f.start = l.start < kLow || l.start > kHigh;
    f.stop = l.stop < kLow || l.stop > kHigh || l.stop == l.start;
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(l.stop) - l.start);
    f.step = l.step < 1 || l.step >= span;
    return f;
}

void blankBandFields(TScanStruct& r, const BandFieldFaults& f) {
    if (f.start) r.fstart[0] = '\0';
    if (f.stop) r.fstop[0] = '\0';
    if (f.step) r.fstep[0] = '\0';
}
