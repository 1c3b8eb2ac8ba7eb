#pragma once
#include <optional>

#include "core/state.h"

struct BandEdges {
    i32 lower, upper;  // hertz, both inclusive
};
extern const BandEdges kBandEdges[kBands];

// Band index 0 to 8 of a frequency, 9 outside every band.
int findBand(i32 freq);

// The band bar's range in kilohertz for a band index; nothing for an index outside 0 to 8.
struct BandBarRange {
    int lower, upper;
};
std::optional<BandBarRange> bandBarRange(int band);
