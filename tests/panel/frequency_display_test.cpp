// The two frequency displays against a scripted radio: what a digit step sends and stores,
// when it is refused, and what the displays, the digit cursor, the labels and the 5x
// indicator look like.
#include <gtest/gtest.h>

#include <cstring>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {

class FreqPanel : public PanelFixture {
protected:
    DFrame& p() {
        DFrame& d = panel().com_port == 0 ? connected() : panel();
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        return d;
    }
    // The only frame sent, which must carry `letter` and the frequency.
    void expectSent(char letter, double hz) {
        ASSERT_EQ(pf.radio.frames.size(), 1u) << pf.radio.letters();
        EXPECT_EQ(pf.radio.frames[0][1], letter);
        EXPECT_EQ(ScriptedSerial::frameWord(pf.radio.frames[0]), tuningWord(hz));
    }
    const QImage& img() { return panel().surface(); }
};

class FreqStep : public FreqPanel {};
class FreqDisplay : public FreqPanel {};
}  // namespace

// ---- stepping through the radio

TEST_F(FreqStep, AcceptedStepMovesBothInSimplexAndStoresTheBand) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14200000;
    d.bands[4] = {14000000, 14000000, LSB};
    EXPECT_EQ(d.DrawFreqA(4, 0), 1);
    expectSent('R', 14201000);
    EXPECT_EQ(d.freq_a, 14201000);
    EXPECT_EQ(d.freq_b, 14201000);
    EXPECT_EQ(g.bs_center_freq, 14201000);
    EXPECT_EQ(d.bands[4].freq_a, 14201000);
    EXPECT_EQ(d.bands[4].freq_b, 14201000);
    EXPECT_EQ(d.bands[4].mode, d.mode);

    pf.radio.clearRecord();
    EXPECT_EQ(d.DrawFreqB(-6, 0), 1);
    expectSent('T', 14101000);
    EXPECT_EQ(d.freq_a, 14101000) << "simplex: the receive frequency follows";
    EXPECT_EQ(g.bs_center_freq, 14101000);
}

TEST_F(FreqStep, SplitMovesOnlyTheSteppedFrequency) {
    DFrame& d = p();
    d.vfo = vfo::Split;
    d.freq_a = 14200000;
    d.freq_b = 14250000;
    EXPECT_EQ(d.DrawFreqB(-4, 0), 1);
    expectSent('T', 14249000);
    EXPECT_EQ(d.freq_b, 14249000);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.bands[4].freq_b, 14249000);

    pf.radio.clearRecord();
    EXPECT_EQ(d.DrawFreqA(1, 0), 1);
    expectSent('R', 14200001);
    EXPECT_EQ(d.freq_b, 14249000);
}

TEST_F(FreqStep, RefusedStepLeavesFrequenciesAndBandMemory) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    d.freq_a = d.freq_b = 14200000;
    d.bands[4] = {14000000, 14000000, LSB};
    EXPECT_EQ(d.DrawFreqA(4, 0), 0);
    EXPECT_EQ(d.DrawFreqB(4, 0), 0);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.freq_b, 14200000);
    EXPECT_EQ(d.bands[4].freq_a, 14000000);
    EXPECT_TRUE(pf.dlg.shown.empty()) << "the caller reports the failure";
}

TEST_F(FreqStep, WhileTransmittingOnlyTheReceiveFrequencyInSplitMoves) {
    DFrame& d = p();
    d.Rx_Tx = 1;
    d.freq_a = d.freq_b = 14200000;
    EXPECT_EQ(d.DrawFreqA(4, 0), 0);
    EXPECT_EQ(d.DrawFreqB(4, 0), 0);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 14200000);

    d.vfo = vfo::Split;
    EXPECT_EQ(d.DrawFreqB(4, 0), 0);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.DrawFreqA(4, 0), 1);
    expectSent('R', 14201000);
}

TEST_F(FreqStep, DigitBeyondTheNumber) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 9000000;
    EXPECT_EQ(d.DrawFreqA(-8, 0), 1);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 9000000);
    EXPECT_EQ(d.DrawFreqA(8, 0), 1);
    expectSent('R', 19000000);
}

TEST_F(FreqStep, ClampedAtBothEnds) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 30000;
    EXPECT_EQ(d.DrawFreqA(-1, 0), 1);
    expectSent('R', 30000);
    EXPECT_EQ(d.freq_a, 30000);

    pf.radio.clearRecord();
    d.freq_a = d.freq_b = 29999999;
    EXPECT_EQ(d.DrawFreqA(8, 0), 1);
    expectSent('R', 29999700);  // the radio's own ceiling on the wire
    EXPECT_EQ(d.freq_a, 30000000);
}

TEST_F(FreqStep, ShiftOrChosenCapsLockRoundsToFive) {
    const struct {
        bool shift, caps;
        int caps_lock_tune;
        int val;
        i32 expected;
    } cases[] = {
        {true, false, 0, 4, 14255000}, {true, false, 0, -4, 14250000},  {false, true, 1, 4, 14255000},
        {false, true, 0, 4, 14253345}, {false, false, 1, -4, 14251345},
    };
    DFrame& d = p();
    for (const auto& c : cases) {
        pf.kbd.shift = c.shift;
        pf.kbd.caps = c.caps;
        d.caps_lock_tune = c.caps_lock_tune;
        d.freq_a = d.freq_b = 14252345;
        d.DrawFreqA(c.val, 0);
        EXPECT_EQ(d.freq_a, c.expected) << c.shift << c.caps << c.caps_lock_tune << " " << c.val;
    }
}

TEST_F(FreqStep, AccelerationSnapsOnceToTheDigitTheTuningStartedFrom) {
    DFrame& d = p();
    d.hist_cur = 3;
    d.fhist[3][0] = 14200003;
    d.freq_a = d.freq_b = 14200008;
    d.tuning_step = 10;
    d.tuning_max = 0;
    d.DrawFreqA(1, 0);
    EXPECT_EQ(d.freq_a, 14200023);
    EXPECT_EQ(d.tuning_max, 1);
    d.DrawFreqA(1, 0);
    EXPECT_EQ(d.freq_a, 14200033);

    // The transmit display snaps to the history's transmit column.
    d.vfo = vfo::Split;
    d.fhist[3][1] = 14250007;
    d.freq_b = 14250002;
    d.tuning_max = 0;
    d.DrawFreqB(-1, 0);
    EXPECT_EQ(d.freq_b, 14249987);
}

TEST_F(FreqStep, EqualCopiesTheOtherFrequencyEvenWithShift) {
    DFrame& d = p();
    pf.kbd.shift = true;
    d.vfo = vfo::Split;
    d.freq_a = 7012345;
    d.freq_b = 14250000;
    EXPECT_EQ(d.DrawFreqB(0, 3), 1);
    expectSent('T', 7012345);
    EXPECT_EQ(d.freq_b, 7012345);

    pf.radio.clearRecord();
    d.freq_b = 21000000;
    EXPECT_EQ(d.DrawFreqA(0, 3), 1);
    expectSent('R', 21000000);
    EXPECT_EQ(d.freq_a, 21000000);
}

TEST_F(FreqStep, CopyIntoTransmitWithoutCommand) {
    DFrame& d = p();
    d.vfo = vfo::Split;
    d.freq_a = 7012345;
    d.freq_b = 14250000;
    d.DrawFreqB(0, 1);
    EXPECT_EQ(d.freq_b, 7012345);
    EXPECT_TRUE(pf.radio.frames.empty());
}

// ---- what the displays show

TEST_F(FreqDisplay, ReceiveCarriesRitAndBothTheTransverter) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14250000;
    d.rit = -500;
    d.DrawFreqA(0, 0);
    EXPECT_STREQ(d.s_freq, " 14,249.500");
    d.DrawFreqB(0, 0);
    EXPECT_STREQ(d.s_freq, " 14,250.000");
    d.rit = 0;
    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    d.DrawFreqA(0, 0);
    EXPECT_STREQ(d.s_freq, "130,250.000");
}

TEST_F(FreqDisplay, DigitsStandInFixedColumns) {
    // 14,249,500 over 14,250,000: a column shows the same glyph in both displays exactly
    // where the two numbers have the same digit.
    DFrame& d = p();
    d.freq_a = d.freq_b = 14250000;
    d.rit = -500;
    d.digit = 8;
    d.tune_color = 1;
    d.DrawFreqA(0, 0);
    d.DrawFreqB(0, 0);
    const struct {
        int x;
        bool same;
    } columns[] = {{201, true}, {215, false}, {229, false}, {249, false}, {263, true}, {277, true}};
    for (const auto& c : columns) {
        const QImage rx = img().copy(QRect(c.x, 150, 14, 31));
        const QImage tx = img().copy(QRect(c.x, 220, 14, 31));
        EXPECT_GT(countOf(img(), QRect(c.x, 150, 14, 31), LtGreen), 0) << c.x;
        EXPECT_EQ(rx == tx, c.same) << c.x;
    }
    // Nothing left of the number.
    EXPECT_EQ(countOf(img(), area(147, 150, 167, 183), LtGreen), 0);
}

TEST_F(FreqDisplay, DigitCursorStyles) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14250000;
    d.digit = 4;  // the 1 kHz digit, column 229
    const QRect cursor = area(229, 148, 243, 183);
    const QRect other = area(215, 148, 229, 183);  // the 10 kHz digit
    const QRect above = area(229, 147, 243, 153);  // where the "+" marks stand over the digit

    d.tune_color = 3;
    d.DrawFreqA(0, 0);
    EXPECT_GT(countOf(img(), cursor, LtYellow), cursor.width() * cursor.height() / 2);
    EXPECT_GT(countOf(img(), cursor, Black), 0) << "the digit in black";
    EXPECT_TRUE(onlyColours(img(), cursor, {LtYellow, Black}));
    EXPECT_EQ(countOf(img(), other, LtYellow), 0);

    d.tune_color = 2;
    d.DrawFreqA(0, 0);
    EXPECT_GT(countOf(img(), cursor, LtGreen), cursor.width() * cursor.height() / 2);
    EXPECT_TRUE(onlyColours(img(), cursor, {LtGreen, Black}));

    d.tune_color = 1;
    d.DrawFreqA(0, 0);
    EXPECT_LT(countOf(img(), cursor, LtGreen), cursor.width() * cursor.height() / 2);
    EXPECT_GT(countOf(img(), above, LtGreen), 0) << "the marks";
    EXPECT_EQ(countOf(img(), area(215, 147, 229, 153), LtGreen), 0) << "no marks on other digits";
    EXPECT_EQ(countOf(img(), cursor, LtYellow), 0);
}

TEST_F(FreqDisplay, DigitCursorOnTheDisplayWithTheTuningFocus) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14250000;
    d.digit = 1;
    d.tune_color = 3;
    const QRect rx = area(277, 148, 291, 183), tx = area(277, 218, 291, 253);
    for (const int fClick : {3, 0, 4}) {
        d.fClick = fClick;
        d.DrawFreqA(0, 0);
        d.DrawFreqB(0, 0);
        EXPECT_EQ(countOf(img(), rx, LtYellow) > 0, fClick != 4) << fClick;
        EXPECT_EQ(countOf(img(), tx, LtYellow) > 0, fClick == 4) << fClick;
    }
}

TEST_F(FreqDisplay, CursorOnADigitThePlainNumberLacks) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 7000000;
    d.digit = 8;
    d.tune_color = 3;
    d.DrawFreqA(0, 0);
    const QRect cursor = area(167, 148, 181, 183);
    EXPECT_GT(countOf(img(), cursor, LtYellow), 0);
    EXPECT_GT(countOf(img(), cursor, Black), 0) << "a 0 in the empty 10 MHz place";
}

TEST_F(FreqDisplay, ActiveLabelIsWhiteOnBlue) {
    DFrame& d = p();
    const QRect rx = area(122, 157, 140, 170), tx = area(122, 227, 140, 240);
    const struct {
        int fClick, Rx_Tx;
        bool transmitActive;
    } cases[] = {{3, 0, false}, {4, 0, true}, {3, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        d.fClick = c.fClick;
        d.Rx_Tx = c.Rx_Tx;
        EXPECT_EQ(d.DrawFreqA(0, 2), 1);
        EXPECT_EQ(countOf(img(), rx, LtBlue) > 0, !c.transmitActive) << c.fClick << c.Rx_Tx;
        EXPECT_EQ(countOf(img(), tx, LtBlue) > 0, c.transmitActive) << c.fClick << c.Rx_Tx;
        EXPECT_GT(countOf(img(), c.transmitActive ? rx : tx, LtGray), 0);
    }
}

TEST_F(FreqDisplay, StepRepaintsOnlyTheInside) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14200000;
    {
        DrawContext dc(d);
        dc.fillRect(140, 140, 305, 190, LtMagenta);
    }
    d.DrawFreqA(4, 0);
    EXPECT_EQ(pixelAt(img(), 145, 145), LtMagenta) << "the well's edge is left alone";
    EXPECT_EQ(pixelAt(img(), 150, 148), Black);
    d.DrawFreqA(0, 0);
    EXPECT_EQ(pixelAt(img(), 145, 145), Gray) << "a redraw draws the well";
}

TEST_F(FreqDisplay, TypedEntryRightAlignedInTheListenedDisplays) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14200000;
    std::strcpy(d.freq_type_buf, "7");
    const QRect rxLast = area(276, 150, 290, 181), txLast = area(276, 220, 290, 251);
    const QRect rxLeft = area(147, 147, 270, 183), txLeft = area(147, 217, 270, 253);
    const struct {
        int vfo, listen;
        bool rx, tx;
    } cases[] = {{1, 2, true, true}, {2, 2, true, false}, {2, 3, false, true}};
    for (const auto& c : cases) {
        d.vfo = c.vfo;
        d.listen = c.listen;
        d.DrawFreqA(0, 0);
        d.DrawFreqB(0, 0);
        d.DrawFreqType(0);
        EXPECT_EQ(countOf(img(), rxLeft, LtGreen) == 0, c.rx) << c.vfo << c.listen;
        EXPECT_EQ(countOf(img(), txLeft, LtGreen) == 0, c.tx) << c.vfo << c.listen;
        if (c.rx) {
            EXPECT_GT(countOf(img(), rxLast, LtGreen), 0);
        }
        if (c.tx) {
            EXPECT_GT(countOf(img(), txLast, LtGreen), 0);
        }
    }
}

TEST_F(FreqDisplay, FiveTimesIndicator) {
    DFrame& d = p();
    const QRect field = area(301, 156, 320, 172);
    const struct {
        bool caps, shift;
        int caps_lock_tune, val;
        bool shown;
    } cases[] = {
        {true, false, 1, 1, true},  {true, false, 0, 0, false},  {false, true, 0, 0, true},
        {false, true, 0, 1, false}, {false, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        pf.kbd.caps = c.caps;
        pf.kbd.shift = c.shift;
        d.caps_lock_tune = c.caps_lock_tune;
        d.Draw5xTune(c.val);
        EXPECT_EQ(countOf(img(), field, LtBlue) > 0, c.shown)
            << c.caps << c.shift << c.caps_lock_tune << c.val;
        EXPECT_TRUE(onlyColours(img(), field, {LtBlue, LtGray}));
    }
}
