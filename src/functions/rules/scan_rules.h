#pragma once
// The arithmetic of the memory and band scans: which step the timer makes in which state,
// how the search walks a group, where the band range restarts, the band dialog's limits and
// the timer period. Pure: the window's scan methods only apply the answers.
#include <optional>

#include "core/rules/radio_types.h"
#include "platform/dialog_records.h"

// scan: 0 none, 1 memory running, 2 memory just started, 3 band running, 4 band just started.
enum class ScanAction {
    Stop,         // a stop request: clear pause and hold, end the timer, blank the indicator
    Skip,         // paused or held: stand still
    MemoryFirst,  // 2 -> 1: search from the current channel
    MemoryNext,   // 1: search from the channel after the current one
    BandFirst,    // 4 -> 3: tune scan_a
    BandNext,     // 3: tune one step on, restarting the range past its end
    None,         // not a scan state
};
ScanAction scanAction(int scan, int pause_scan, int hold_scan);

// One channel on within its group of twenty: from the group's last channel back to its first.
int nextInGroup(int index);

// A channel the running scan stops at: not locked out and not empty.
bool scanStopsAt(const CHAN& c);
// A channel a memory scan may start from: lockout exactly 0 and not empty.
bool scanStartsAt(const CHAN& c);

// The first channel the scan stops at among `count` channels from `from`, walking with the
// group wrap; nothing when none qualifies (or `from` is no channel).
std::optional<int> findScanChannel(const CHAN (&chan)[kChannels], int from, int count);

// Where a memory scan of group g (1 to 5) starts: the first startable channel among the
// group's twenty, walking straight on; `channel` is where the walk ended (g * 20 when none).
struct ScanStart {
    std::optional<int> found;
    int channel;
};
ScanStart memoryScanStart(const CHAN (&chan)[kChannels], int group);

// The band scan's next frequency: one step on, or the range's start once past its end.
i32 nextBandFrequency(i32 freq, i32 step, i32 start, i32 stop);

// The scan timer's period for a dwell in seconds: dwell x 1000 truncated, held to 0.1 s to
// 60 s, because the dwell is read from a file and may be anything (NaN gives the 1 s default).
int scanPeriodMs(float dwell);

// The band-selection dialog: fields in kilohertz with three decimals, limits in hertz.
struct BandLimits {
    i32 start, stop, step;
};
struct BandFieldFaults {
    bool start = false, stop = false, step = false;
    bool any() const { return start || stop || step; }
};
// The fields as "%9.3f" of the hertz values / 1000.
void fillBandFields(TScanStruct& r, i32 start, i32 stop, i32 step);
// A field's value x 1000, truncated to whole hertz; text that is not a number reads as 0.
i32 fieldHertz(const char (&field)[12]);
BandLimits readBandFields(const TScanStruct& r);
// Start and stop within 30 kHz to 30 MHz and apart; step at least 1 Hz and below the span.
BandFieldFaults checkBandLimits(const BandLimits& l);
// Blanks each faulty field for the next showing.
void blankBandFields(TScanStruct& r, const BandFieldFaults& f);
