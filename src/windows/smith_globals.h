#pragma once
// Shared with the main window through AppGlobals, which inherits this.
#include <cstdint>

class TSmithChart;

struct SmithGlobals {
    std::int32_t smith_chart_freq = 0;     // Hz: chooses the band of a chart window being made
    TSmithChart* SmithChartPtr = nullptr;  // the open chart window, or null
};
