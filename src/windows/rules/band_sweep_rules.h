#pragma once
// The rules of a band sweep that need no window and no radio: the settings dialog's record
// and its checks, the number of steps, the filter a resolution measures with, which bytes
// are levels and the cadence of the keep-alive and of giving the message loop a turn. Pure;
// the main window's sweep sequences them with the sends and the drawing.
#include <optional>

#include "core/rules/radio_types.h"
#include "platform/clock.h"
#include "platform/dialog_records.h"

constexpr i32 kSweepLowestCentre = 250000;
constexpr i32 kSweepHighestCentre = 30000000;

// The sweep's settings as the operator chooses them.
struct SweepSettings {
    i32 span = 100000;  // Hz
    int res = 1000;     // Hz
    int type = 1;       // 1 single, 2 slow, 3 medium, 4 fast decay
};

// Steps of a sweep (it takes one point more), truncated; never more than the level buffer
// holds and none for a resolution of zero or less.
int sweepSteps(i32 span, int res);

// The first frequency of a pass.
double sweepStart(i32 centre, i32 span);

// A centre the receiver can sweep around: 250 kHz to 30 MHz, both included.
bool centreAccepted(long long hz);

// The dialog's record for a centre (receiver frequency) and settings: the centre as shown,
// with the transverter offset while it is on, in kilohertz "%9.3f"; the one button of each
// group that matches its value checked, none when nothing matches.
TSweepStruct sweepRecord(i32 centre, const SweepSettings& s, int trans_on_off, i32 trans_offset);

// The receiver frequency the operator typed: the leading number of kilohertz, read exactly
// to the hertz, less the transverter offset while it is on.
long long typedCentre(const TSweepStruct& record, int trans_on_off, i32 trans_offset);

// The settings the buttons choose, starting from `current`: the first checked button of each
// group; a group without one keeps its value.
SweepSettings chosenSettings(const TSweepStruct& record, const SweepSettings& current);

// The band-pass filter the receiver measures with at a resolution: 100 Hz 9 ... 2000 Hz 4;
// nothing for another resolution.
std::optional<int> sweepFilter(int res);

// A telemetry byte that carries a level during a sweep.
inline bool isSweepLevel(int b) {
    return b >= 0 && b <= 127;
}

// After storing point `count`: the keep-alive 'd' goes out every 50 points, and every 20
// points the tick ends so that the message loop runs.
inline bool keepAliveDue(int count) {
    return count % 50 == 0;
}
inline bool yieldDue(int count) {
    return count % 20 == 0;
}

// Whether `hundredths` have gone by since `start`, measured as the radio link measures its
// waits: the hundredths of the time of day, plus 100 once the second has changed.
bool waitElapsed(const TimeOfDay& start, const TimeOfDay& now, int hundredths);
// The hundredths such a wait still has to run at `now` (0 once it has elapsed).
int waitRemaining(const TimeOfDay& start, const TimeOfDay& now, int hundredths);

// The points stored in the whole level buffer (old passes of a continuous sweep included).
int storedPoints(const int* levels, int size);
