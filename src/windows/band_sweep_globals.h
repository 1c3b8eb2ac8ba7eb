#pragma once
// Shared with the main window through AppGlobals, which inherits this: the sweep's levels and
// the sweep window, which the window and the telemetry tick both read.
#include <algorithm>
#include <iterator>

#include "platform/dialog_records.h"

class TBandSweep;

constexpr int kSweepPoints = 5004;  // room for 5000 steps (5001 points) and a little over

struct SweepGlobals {
    SweepGlobals() { std::fill(std::begin(bs_data), std::end(bs_data), -1); }

    double bs_freq = 0.0;                // the frequency stepped to last, in Hz
    int bs_data[kSweepPoints];           // level of each point, 0 = the start frequency; -1 no data
    TBandSweep* BandSweepPtr = nullptr;  // the open sweep window, or none
    TSweepStruct SweepStruct{};          // the settings dialog's transfer record
};
