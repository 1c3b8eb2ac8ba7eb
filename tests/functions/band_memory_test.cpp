// The nine band memories: the lookup's edges, what is saved and when not, and going to a band
// through the menu, which lands on the stored frequencies by a 1 Hz tuning step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

namespace {
class BandPanel : public PanelFixture {
protected:
    void SetUp() override {
        d = &connected();
        pf.dlg.shown.clear();
        hist0 = d->hist_cur;
    }
    // The frequency frames sent with `letter`, as their tuning words (antenna bits removed).
    std::vector<std::uint32_t> tuned(char letter) const { return pf.radio.words(letter); }
    int value(char letter) const {
        for (const auto& f : pf.radio.frames)
            if (f[1] == static_cast<std::uint8_t>(letter)) return f[2];
        return -1;
    }
    int undoEntries() const { return (d->hist_cur - hist0 + kHistEntries) % kHistEntries; }
    void tuneTo(i32 a, i32 b, int mode) {
        d->freq_a = a;
        d->freq_b = b;
        d->vfo = a == b ? vfo::Simplex : vfo::Split;
        d->mode = mode;
    }
    static bool same(const BANDS& x, const BANDS& y) {
        return x.freq_a == y.freq_a && x.freq_b == y.freq_b && x.mode == y.mode;
    }

    DFrame* d = nullptr;
    int hist0 = 0;
};

class BandMemory : public BandPanel {};
class BandMenu : public BandPanel {};
}  // namespace

TEST_F(BandMemory, LookupEdgesAreInclusive) {
    const struct {
        i32 f;
        int band;
    } cases[] = {
        {1599999, 9},  {1600000, 0},  {2999999, 0},  {3000000, 1},  {14999999, 4},
        {15000000, 5}, {24000000, 8}, {30000000, 8}, {30000001, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(d->FindBand(c.f), c.band) << c.f;

    d->bp_band = 8;
    d->SetBandPotRange();
    EXPECT_EQ(d->bp_lower, 24000);
    EXPECT_EQ(d->bp_upper, 30000);
    d->bp_band = 9;  // outside every band: the bar keeps its last range
    d->SetBandPotRange();
    EXPECT_EQ(d->bp_lower, 24000);
    EXPECT_EQ(d->bp_upper, 30000);
}

TEST_F(BandMemory, SavesOnlyWhenBothFrequenciesLieInOneBand) {
    const struct {
        i32 a, b;
        int savedBand;  // -1: nothing saved
    } cases[] = {
        {7050000, 7050000, 2},    {14200000, 14250000, 4},  // split inside one band
        {14200000, 21100000, -1},                           // split across two bands
        {1500000, 1500000, -1},                             // below every band
        {2999999, 3000000, -1},                             // the two sides of an edge
    };
    for (const auto& c : cases) {
        BANDS before[kBands];
        std::copy(std::begin(d->bands), std::end(d->bands), before);
        tuneTo(c.a, c.b, CW);
        d->SaveBand();
        for (int k = 0; k < kBands; ++k) {
            if (k == c.savedBand)
                EXPECT_TRUE(same(d->bands[k], BANDS{c.a, c.b, CW})) << c.a << "/" << c.b;
            else
                EXPECT_TRUE(same(d->bands[k], before[k])) << c.a << "/" << c.b << " touched band " << k;
        }
    }
}

// Waits for the frequency display's tuning step.
TEST_F(BandMenu, StoresTheBandBeingLeftAndLandsOnTheStoredFrequencies) {
    tuneTo(7050000, 7050000, LSB);
    d->bands[5] = {15123456, 15123456, AM};
    d->CmRxB17M();  // "&6 15000-17999kHz"
    EXPECT_TRUE(same(d->bands[2], BANDS{7050000, 7050000, LSB}));
    EXPECT_EQ(value('M'), AM);
    EXPECT_EQ(d->mode, AM);
    EXPECT_EQ(d->freq_a, 15123456);
    EXPECT_EQ(d->freq_b, 15123456);
    ASSERT_FALSE(tuned('T').empty());
    ASSERT_FALSE(tuned('R').empty());
    EXPECT_EQ(tuned('T').back(), tuningWord(15123456));
    EXPECT_EQ(tuned('R').back(), tuningWord(15123456));
    EXPECT_TRUE(same(d->bands[5], BANDS{15123456, 15123456, AM}));
    EXPECT_EQ(d->fClick, 3);
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

// The landing step is one plain hertz whatever the keyboard holds: neither round-to-5 (Shift,
// or Caps Lock while it is chosen for tuning) nor a running acceleration may move it.
TEST_F(BandMenu, LandsExactlyWhateverTheKeyboardHolds) {
    const struct {
        bool shift, caps;
        int caps_lock_tune, tuning_step;
    } cases[] = {{false, true, 1, 0}, {true, false, 0, 0}, {true, true, 1, 0}, {false, false, 0, 7}};
    for (const auto& c : cases) {
        tuneTo(7050000, 7050000, LSB);
        d->bands[5] = {15123456, 15123457, USB};
        pf.kbd.shift = c.shift;
        pf.kbd.caps = c.caps;
        d->caps_lock_tune = c.caps_lock_tune;
        d->tuning_step = c.tuning_step;
        pf.radio.clearRecord();
        d->CmRxB17M();
        const std::string how = "shift " + std::to_string(c.shift) + " caps " + std::to_string(c.caps) +
                                " step " + std::to_string(c.tuning_step);
        EXPECT_EQ(d->freq_a, 15123456) << how;
        EXPECT_EQ(d->freq_b, 15123456) << how << ": simplex";
        ASSERT_FALSE(tuned('T').empty()) << how;
        ASSERT_FALSE(tuned('R').empty()) << how;
        EXPECT_EQ(tuned('T').back(), tuningWord(15123457)) << how;
        EXPECT_EQ(tuned('R').back(), tuningWord(15123456)) << how;
        EXPECT_TRUE(same(d->bands[5], BANDS{15123456, 15123456, USB})) << how;
    }
}

// Waits for the frequency display's tuning step.
TEST_F(BandMenu, ASplitMemoryComesBackSplit) {
    tuneTo(14200000, 14250000, USB);
    d->bands[7] = {21100000, 21300000, CW};
    d->CmRxB12M();
    EXPECT_EQ(d->freq_a, 21100000);
    EXPECT_EQ(d->freq_b, 21300000);
    EXPECT_EQ(d->mode, CW);
    EXPECT_TRUE(same(d->bands[4], BANDS{14200000, 14250000, USB}));
    EXPECT_TRUE(same(d->bands[7], BANDS{21100000, 21300000, CW}));
}

// Waits for the frequency display's tuning step.
TEST_F(BandMenu, InSimplexBothLandOnTheStoredReceiveFrequency) {
    tuneTo(7050000, 7050000, LSB);
    d->bands[5] = {15100000, 15200000, USB};  // saved in split
    d->CmRxB17M();
    EXPECT_EQ(d->vfo, vfo::Simplex);
    EXPECT_EQ(d->freq_a, 15100000);
    EXPECT_EQ(d->freq_b, 15100000);
}

// Waits for the frequency display's tuning step.
TEST_F(BandMenu, ARefusedFrequencyIsPutBackAndNamed) {
    tuneTo(14200000, 14250000, USB);
    d->bands[1] = {3600000, 3700000, LSB};
    pf.radio.onFrame = ScriptedSerial::refuse("T");
    d->CmRxB80M();
    EXPECT_EQ(d->freq_b, 14250000);
    EXPECT_EQ(d->freq_a, 3600000);  // the receive side still goes
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Transmit Frequency.\nPlease check radio."});
}

TEST_F(BandMenu, WhileTransmittingTheOperatorIsAskedAndNothingMoves) {
    tuneTo(7050000, 7050000, LSB);
    const BANDS band2 = d->bands[2];
    d->Rx_Tx = 1;
    d->CmRxB17M();
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to change this parameter\nwhile the radio is transmitting.");
    EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::RetryCancel);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d->freq_a, 7050000);
    EXPECT_TRUE(same(d->bands[2], band2));
    EXPECT_EQ(undoEntries(), 0);
}

TEST_F(BandMenu, EachEntryGoesToItsBand) {
    const std::function<void(DFrame&)> entries[] = {
        &DFrame::CmRxB160M, &DFrame::CmRxB80M, &DFrame::CmRxB40M, &DFrame::CmRxB30M, &DFrame::CmRxB20M,
        &DFrame::CmRxB17M,  &DFrame::CmRxB15M, &DFrame::CmRxB12M, &DFrame::CmRxB10M,
    };
    // Distinct modes tell the bands apart; starting outside every band, no memory is
    // overwritten before it is gone to.
    tuneTo(1500000, 1500000, USB);
    for (int k = 0; k < kBands; ++k) d->bands[k].mode = 1 + k % 5;
    for (int k = 0; k < kBands; ++k) {
        pf.radio.clearRecord();
        entries[k](*d);
        EXPECT_EQ(value('M'), 1 + k % 5) << "band " << k;
    }
}
