// The nine receive bands of about 3 MHz.
#include "functions/bands.h"

#include "core/dframe.h"

const BandEdges kBandEdges[kBands] = {
    {1600000, 2999999},   {3000000, 5999999},   {6000000, 8999999},
    {9000000, 11999999},  {12000000, 14999999}, {15000000, 17999999},
    {18000000, 20999999}, {21000000, 23999999}, {24000000, 30000000},
};

int findBand(i32 freq) {
    for (int k = 0; k < kBands; ++k)
        if (kBandEdges[k].lower <= freq && freq <= kBandEdges[k].upper) return k;
    return 9;
}

std::optional<BandBarRange> bandBarRange(int band) {
    if (band < 0 || band >= kBands) return std::nullopt;
    return BandBarRange{static_cast<int>(kBandEdges[band].lower / 1000),
                        static_cast<int>(kBandEdges[band].upper / 1000)};
}

int DFrame::FindBand(i32 freq) { return findBand(freq); }

void DFrame::SetBandPotRange() {
    if (const auto r = bandBarRange(bp_band)) {
        bp_lower = r->lower;
        bp_upper = r->upper;
    }
}

void DFrame::SaveBand() {
    // A split across two bands, or a frequency outside them, leaves the memory alone.
    const int k = FindBand(freq_a);
    if (k < kBands && FindBand(freq_b) == k) bands[k] = {freq_a, freq_b, mode};
}

void DFrame::RestoreDisp() {
    // Only a channel or function-key table in the settings well is put away.
    if (fClick != 11 && fClick != 15) return;
    fClick = 3;
    SelectFreq();
    DrawDispLabel();
    for (int i = 1; i <= 34; ++i) DrawDispVal(i, 0);
}
