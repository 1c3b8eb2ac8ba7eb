// The nine receive bands of about 3 MHz.
#include "functions/bands.h"

#include "core/dframe.h"
#include "functions/slide_bar_commands.h"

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

int DFrame::FindBand(i32 freq) {
    return findBand(freq);
}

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
    if (!click::tableShown(fClick)) return;
    fClick = click::FreqA;
    SelectFreq();
    DrawDispLabel();
    for (int i = 1; i <= 34; ++i) DrawDispVal(i, 0);
}

void DFrame::LoadBand(int k) {
    if (k < 0 || k >= kBands) return;
    if (lockit == 1 || CommandInhibit('M')) return;
    RestoreDisp();
    SaveBand();  // the band being left keeps its last state
    // Read once: in simplex the step of B below already stores B into this memory, before A
    // is tuned to the value stored for it.
    const BANDS target = bands[k];

    fClick = click::FreqA;
    SelectFreq();
    UpdateMode(target.mode);
    DrawMode(0, 0);

    // One hertz below and a 1 Hz step up: the step sends the frequency and lands on the
    // stored value, with everything a tuning step brings along. A plain step: Shift, Caps Lock
    // or a held key's acceleration would land it off the stored value.
    const auto land = [this](int (DFrame::*step)(int, int)) {
        landing_step = true;
        const int result = (this->*step)(1, 0);
        landing_step = false;
        return result;
    };
    const i32 old_b = freq_b;
    freq_b = target.freq_b - 1;
    if (land(&DFrame::DrawFreqB) != 1) {
        Notify('T');
        freq_b = old_b;
        DrawFreqB(0, 0);
    }
    const i32 old_a = freq_a;
    freq_a = target.freq_a - 1;
    if (land(&DFrame::DrawFreqA) != 1) {
        Notify('R');
        freq_a = old_a;
        DrawFreqA(0, 0);
    }
    SaveHist();
}

void DFrame::CmRxB160M() {
    endFrequencyEntry(*this);
    LoadBand(0);
}
void DFrame::CmRxB80M() {
    endFrequencyEntry(*this);
    LoadBand(1);
}
void DFrame::CmRxB40M() {
    endFrequencyEntry(*this);
    LoadBand(2);
}
void DFrame::CmRxB30M() {
    endFrequencyEntry(*this);
    LoadBand(3);
}
void DFrame::CmRxB20M() {
    endFrequencyEntry(*this);
    LoadBand(4);
}
void DFrame::CmRxB17M() {
    endFrequencyEntry(*this);
    LoadBand(5);
}
void DFrame::CmRxB15M() {
    endFrequencyEntry(*this);
    LoadBand(6);
}
void DFrame::CmRxB12M() {
    endFrequencyEntry(*this);
    LoadBand(7);
}
void DFrame::CmRxB10M() {
    endFrequencyEntry(*this);
    LoadBand(8);
}
