#pragma once
// What each auxiliary window shares with the main window, one group per window; AppGlobals
// (core/state.h) inherits them all. The windows are only named here, so the state stays free
// of the window classes.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/dialog_records.h"

class TBandSweep;
class TCWBuf;
class TCWLiveType;
class TLogCallsign;
class TSmithChart;
class TUserGuide;

constexpr int kSweepPoints = 5004;  // room for 5000 steps (5001 points) and a little over

// The sweep's levels and the sweep window, which the window and the telemetry tick both read.
struct SweepGlobals {
    SweepGlobals() { std::fill(std::begin(bs_data), std::end(bs_data), -1); }

    double bs_freq = 0.0;                // the frequency stepped to last, in Hz
    int bs_data[kSweepPoints];           // level of each point, 0 = the start frequency; -1 no data
    TBandSweep* BandSweepPtr = nullptr;  // the open sweep window, or none
    TSweepStruct SweepStruct{};          // the settings dialog's transfer record
};

struct SmithGlobals {
    std::int32_t smith_chart_freq = 0;     // Hz: chooses the band of a chart window being made
    TSmithChart* SmithChartPtr = nullptr;  // the open chart window, or null
};

struct CwWindowGlobals {
    char tbuf[9][64]{};  // the nine lines of the buffers window: "1. " and CW buffer 1, ...
    // The open windows, or null while closed. Each window clears its own pointer when it goes.
    TCWBuf* CWBufPtr = nullptr;
    TCWLiveType* CWLiveTypePtr = nullptr;
};

struct LogWindowGlobals {
    TLogCallsign* LogCallsignPtr = nullptr;  // the open logbook entry window, or null
};

struct GuideGlobals {
    int combo_select = 0;                // the topic chosen in the topic dialog
    TUGuideStruct UGuideStruct;          // the topic dialog's list, filled once per run
    bool ug_list_read = false;           // "./ZT640.LST" has been read into UGuideStruct
    TUserGuide* UserGuidePtr = nullptr;  // the open viewer, or null
};
