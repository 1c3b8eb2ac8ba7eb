#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/telemetry.h"
#include "functions/rules/meter_scales.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

// ---- The rules -------------------------------------------------------------------------

TEST(MeterScales, ReadingsClampAndBecomeBarRows) {
    const struct {
        const char* what;
        double clamped;
        double expectedClamp;
        int row;
        int expectedRow;
    } cases[] = {
        {"dbm 5", double(clampDbm(5)), 0, barRow(dbmOffset(clampDbm(5))), 98},
        {"dbm -200", double(clampDbm(-200)), -128, barRow(dbmOffset(clampDbm(-200))), 278},
        {"dbm -76 (S9)", double(clampDbm(-76)), -76, barRow(dbmOffset(-76)), 204},
        {"dbm -1", double(clampDbm(-1)), -1, barRow(dbmOffset(-1)), 99},
        {"alc 25", double(clampAlc(25)), 20, barRow(alcOffset(clampAlc(25))), 100},
        {"alc -3", double(clampAlc(-3)), 0, barRow(alcOffset(clampAlc(-3))), 280},
        {"alc 18", double(clampAlc(18)), 18, barRow(alcOffset(18)), 118},
        {"fwd 100", double(clampFwdPwr(100)), 100, barRow(fwdPwrOffset(100)), 160},
        {"fwd 50", double(clampFwdPwr(50)), 50, barRow(fwdPwrOffset(50)), 220},
        {"fwd 0", double(clampFwdPwr(0)), 0, barRow(fwdPwrOffset(0)), 280},
        {"fwd 130", double(clampFwdPwr(130)), 100, barRow(fwdPwrOffset(clampFwdPwr(130))), 160},
        {"ref 48", double(clampRefPwr(48)), 48, barRow(refPwrOffset(48)), 107},
        {"ref 60", double(clampRefPwr(60)), 50, barRow(refPwrOffset(clampRefPwr(60))), 100},
        {"ref -1", double(clampRefPwr(-1)), 0, barRow(refPwrOffset(clampRefPwr(-1))), 280},
        {"vswr 5.5", double(clampVswr(5.5f)), 5.0, barRow(vswrOffset(clampVswr(5.5f))), 100},
        {"vswr 0.5", double(clampVswr(0.5f)), 1.0, barRow(vswrOffset(clampVswr(0.5f))), 280},
        {"vswr 2", double(clampVswr(2.0f)), 2.0, barRow(vswrOffset(2.0)), 235},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.clamped, c.expectedClamp) << c.what;
        EXPECT_EQ(c.row, c.expectedRow) << c.what;
    }
}

TEST(MeterScales, PeakResetValuesPutTheMarkerAtTheBottom) {
    EXPECT_EQ(barRow(dbmOffset(kPeakDbmReset)), 275);
    EXPECT_EQ(barRow(alcOffset(kPeakAlcReset)), 275);
    EXPECT_EQ(barRow(fwdPwrOffset(kPeakFwdPwrReset)), 275);
    EXPECT_EQ(barRow(refPwrOffset(kPeakRefPwrReset)), 275);
    EXPECT_EQ(barRow(vswrOffset(kPeakVswrReset)), 275);
}

namespace {
// Raises a peak, then feeds lower readings: the number of them during which the peak holds.
int updatesHeld(double hold) {
    float peak = -126.0f;
    int count = 0;
    stepPeak(peak, count, -20, hold, -126.0f, false);
    for (int n = 0; n < 100; ++n) {
        stepPeak(peak, count, -100, hold, -126.0f, false);
        if (peak != -20.0f) return n;
    }
    return -1;
}
}  // namespace

TEST(MeterPeakHold, HoldFollowsAgcSpeed) {
    EXPECT_EQ(updatesHeld(rxHoldTime(0)), 0);     // every update drops it
    EXPECT_EQ(updatesHeld(rxHoldTime(249)), 19);  // 19.53: dropped on the 20th
    EXPECT_EQ(updatesHeld(rxHoldTime(255)), 20);  // 20.0: dropped on the 21st
    EXPECT_EQ(updatesHeld(kTxHoldTime), 20);
}

TEST(MeterPeakHold, ResetDropsAtOnceAndAHigherReadingRaisesAtOnce) {
    float peak = 10.0f;
    int count = 3;
    stepPeak(peak, count, 2, kTxHoldTime, 0.5f, true);
    EXPECT_EQ(peak, 2.0f);  // reset to 0.5, then raised by the reading
    EXPECT_EQ(count, 0);
    stepPeak(peak, count, 0, kTxHoldTime, 0.5f, true);
    EXPECT_EQ(peak, 0.5f);
    stepPeak(peak, count, 0, kTxHoldTime, 0.5f, false);
    stepPeak(peak, count, 0, kTxHoldTime, 0.5f, false);
    EXPECT_EQ(count, 2);
    stepPeak(peak, count, 7, kTxHoldTime, 0.5f, false);
    EXPECT_EQ(peak, 7.0f);
    EXPECT_EQ(count, 0);
}

TEST(MeterBarStrip, RepaintsOnlyBetweenTheNewTopAndTheOldOne) {
    const struct {
        double d;
        int last;
        bool toBottom;
        int blankBottom;
        bool fill;
        int fillTop, fillBottom, newLast;
    } cases[] = {
        {50, 100, false, 150, true, 150, 205, 50},    // rose: new top to 5 below the old top
        {104, 100, false, 204, true, 204, 205, 104},  // within 5 pixels: still repainted
        {105, 100, false, 205, false, 0, 0, 105},     // fell: only the blanking
        {-2, 178, false, 98, true, 98, 279, -2},      // a full repaint stops above row 279
        {50, 100, true, 150, true, 150, 279, 50},     // VSWR always fills to the bottom
        {-0.59375, 10, false, 99, true, 99, 115, 0},  // the row and the offset are truncated apart
        {138.625, 26, false, 238, false, 0, 0, 138},
    };
    for (const auto& c : cases) {
        const BarStrip s = barStrip(c.d, c.last, c.toBottom);
        EXPECT_EQ(s.blankBottom, c.blankBottom) << c.d << " from " << c.last;
        EXPECT_EQ(s.fill, c.fill) << c.d << " from " << c.last;
        if (c.fill) {
            EXPECT_EQ(s.fillTop, c.fillTop) << c.d << " from " << c.last;
            EXPECT_EQ(s.fillBottom, c.fillBottom) << c.d << " from " << c.last;
        }
        EXPECT_EQ(s.last, c.newLast) << c.d << " from " << c.last;
    }
}

// A redraw over the previous one leaves every pixel as it is when the box stays put in its
// colour and the new blanking and fill reach no row outside the box that the previous redraw
// left in the other colour, or did not draw.
TEST(MeterBarStrip, RedrawOverTheLastOneChangesNothingOnlyInsideWhatItDrew) {
    constexpr unsigned kGreen = 0xff00ff00, kGrey = 0xffc0c0c0;
    const MeterRedraw drawn{{182, true, 182, 187, 82}, 180, kGreen};
    const struct {
        const char* what;
        MeterRedraw drawn, next;
        bool nothing;
    } cases[] = {
        {"the same again", drawn, drawn, true},
        {"the top moves inside the box", drawn, {{183, true, 183, 185, 83}, 180, kGreen}, true},
        {"the top falls out of the box", drawn, {{186, false, 0, 0, 86}, 180, kGreen}, false},
        {"the box moves a row", drawn, {{182, true, 182, 187, 82}, 181, kGreen}, false},
        {"the box in the off-line colour", drawn, {{182, true, 182, 187, 82}, 180, kGrey}, false},
        {"the top rises above the box", drawn, {{178, true, 178, 187, 78}, 180, kGreen}, false},
        {"a fill past the last one", drawn, {{182, true, 182, 190, 82}, 180, kGreen}, false},
        {"a fallen bar blanked again",
         {{190, false, 0, 0, 90}, 180, kGreen},
         {{190, false, 0, 0, 90}, 180, kGreen},
         true},
        {"a fill over rows that were blanked",
         {{190, false, 0, 0, 90}, 180, kGreen},
         {{188, true, 188, 195, 88}, 180, kGreen},
         false},
        {"full scale: no blanking",
         {{98, true, 98, 279, -2}, 98, kGreen},
         {{98, true, 98, 103, -2}, 98, kGreen},
         true},
    };
    for (const auto& c : cases) EXPECT_EQ(redrawChangesNothing(c.drawn, c.next), c.nothing) << c.what;
}

namespace {
struct Mark {
    int x, y;
    std::string text;
};

bool contains(const std::vector<ScaleText>& scale, const Mark& m) {
    for (const ScaleText& t : scale)
        if (t.x == m.x && t.y == m.y && m.text == t.text) return true;
    return false;
}

bool tickAtRow(const std::vector<ScaleText>& scale, int y) {
    for (const ScaleText& t : scale)
        if (t.y == y && std::string(t.text) == "-") return true;
    return false;
}
}  // namespace

TEST(MeterScales, ReceiveScalesLabelsAndTicks) {
    const struct {
        int meter_rx;
        Mark mark;
    } cases[] = {
        {1, {379, 93, "+75  --"}},    {1, {379, 135, "+45  --"}},
        {1, {378, 198, "  S9  --"}},  {1, {378, 262, "  S0  --"}},
        {1, {406, 100, "-"}},         {1, {406, 255, "-"}},  // k 6, 116
        {2, {367, 102, "100mV --"}},  {2, {367, 158, "    1mV --"}},
        {2, {369, 186, "100uV --"}},  {2, {369, 270, "   .1uV --"}},
        {2, {406, 109, "-"}},         {2, {406, 263, "-"}},  // k 12.25, 122.25
        {3, {376, 93, "     0  --"}}, {3, {376, 113, "  -15  --"}},
        {3, {376, 238, "-104  --"}},  {3, {376, 272, "-128  --"}},
        {3, {406, 99, "-"}},          {3, {406, 243, "-"}},  // k 5, 108
    };
    for (const auto& c : cases)
        EXPECT_TRUE(contains(rxScale(c.meter_rx), c.mark))
            << "scale " << c.meter_rx << ": \"" << c.mark.text << "\" at " << c.mark.x << "," << c.mark.y;
    // Labelled levels carry no minor tick.
    EXPECT_FALSE(tickAtRow(rxScale(1), 198));
    EXPECT_FALSE(tickAtRow(rxScale(2), 130));  // 27.25
    EXPECT_TRUE(rxScale(0).empty());

    EXPECT_STREQ(rxTitle(1), "S Units");
    EXPECT_STREQ(rxTitle(2), " Volts");
    EXPECT_STREQ(rxTitle(3), "  dBm");
}

TEST(MeterScales, TransmitScalesFollowTheirBits) {
    const struct {
        int meter_tx;
        bool left;
        Mark mark;
    } cases[] = {
        {5, true, {460, 75, "ALC"}},    {5, true, {452, 93, "20 --"}},   {5, true, {452, 137, "15 --"}},
        {5, true, {458, 227, "5 --"}},  {5, true, {452, 272, "0 dB"}},   {5, true, {470, 101, "-"}},
        {5, true, {470, 263, "-"}},     {6, true, {460, 75, "FWD"}},     {6, true, {470, 98, "-"}},
        {6, true, {468, 122, "--"}},    {6, true, {468, 242, "--"}},     {6, true, {454, 272, "0 W"}},
        {6, false, {490, 75, "REF"}},   {6, false, {505, 93, "--50"}},   {6, false, {505, 137, "--"}},
        {6, false, {505, 182, "--25"}}, {6, false, {505, 272, "--0%"}},  {6, false, {505, 263, "-"}},
        {9, false, {490, 75, "VSWR"}},  {9, false, {505, 93, "--5:1"}},  {9, false, {505, 182, "--3:1"}},
        {9, false, {505, 204, "--"}},   {9, false, {505, 227, "--2:1"}}, {9, false, {505, 272, "--1:1"}},
        {9, true, {460, 75, "ALC"}},    {10, true, {460, 75, "FWD"}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(contains(c.left ? txLeftScale(c.meter_tx) : txRightScale(c.meter_tx), c.mark))
            << "meter_tx " << c.meter_tx << ": \"" << c.mark.text << "\" at " << c.mark.x << "," << c.mark.y;
    EXPECT_FALSE(tickAtRow(txLeftScale(5), 182));   // the "10 --" level
    EXPECT_FALSE(tickAtRow(txLeftScale(6), 152));   // where the power setting's label goes
    EXPECT_FALSE(tickAtRow(txRightScale(6), 227));  // the "--" at three quarters
    EXPECT_TRUE(txLeftScale(4).empty());
    EXPECT_TRUE(txRightScale(3).empty());
}

TEST(MeterScales, ForwardPowerLabelsFollowThePowerSetting) {
    const struct {
        int pwr_out;
        Mark top, middle, lower;
    } cases[] = {
        {1, {455, 93, "1.5"}, {464, 152, "1"}, {460, 212, ".5"}},
        {2, {464, 93, "3"}, {464, 152, "2"}, {464, 212, "1"}},
        {5, {464, 93, "7"}, {464, 152, "5"}, {464, 212, "2"}},
        {10, {458, 93, "15"}, {458, 152, "10"}, {464, 212, "5"}},
        {66, {458, 93, "99"}, {458, 152, "66"}, {458, 212, "33"}},
        {67, {452, 93, "100"}, {458, 152, "67"}, {458, 212, "33"}},
        {100, {452, 93, "150"}, {452, 152, "100"}, {458, 212, "50"}},
    };
    for (const auto& c : cases) {
        const std::vector<PowerLabel> l = fwdPwrLabels(c.pwr_out);
        ASSERT_EQ(l.size(), 3u);
        const Mark* want[] = {&c.top, &c.middle, &c.lower};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(l[i].x, want[i]->x) << c.pwr_out << " W, label " << i;
            EXPECT_EQ(l[i].y, want[i]->y) << c.pwr_out << " W, label " << i;
            EXPECT_EQ(l[i].text, want[i]->text) << c.pwr_out << " W, label " << i;
        }
    }
}

TEST(MeterScales, SquelchArrowFaultTextsAndWarningLevels) {
    EXPECT_EQ(squelchArrowY(0), 100);
    EXPECT_EQ(squelchArrowY(64), 190);
    EXPECT_EQ(squelchArrowY(127), 278);

    EXPECT_STREQ(faultText(215), " Temp Fault ");
    EXPECT_STREQ(faultText(216), " Synth Fault ");
    EXPECT_STREQ(faultText(217), " Test Fault ");
    EXPECT_EQ(faultText(218), nullptr);
    EXPECT_EQ(faultText(0), nullptr);

    const struct {
        float vswr;
        int warning;
    } cases[] = {{0.0f, 0}, {1.0f, 0}, {1.99f, 0}, {2.0f, 1}, {2.99f, 1}, {3.0f, 2}, {5.0f, 2}};
    for (const auto& c : cases) EXPECT_EQ(vswrWarning(c.vswr), c.warning) << c.vswr;
}

// ---- The meters on the panel -----------------------------------------------------------

namespace {
struct Text {
    int x, y;
    QString text;
    QColor ink;
    std::optional<QColor> ground;  // none: transparent
};

class MeterPanel : public PanelFixture {
protected:
    void SetUp() override {
        {
            DrawContext dc(panel());
            dc.fillRect(0, 0, 640, 370, LtGray);
        }
        panel().tlm_lock = 40;  // on line
    }

    QColor px(int x, int y) { return pixelAt(panel().surface(), x, y); }

    QImage grab(const QRect& box) {
        const QImage& img = panel().surface();
        const qreal r = img.devicePixelRatio();
        return img.copy(
            QRect(int(box.x() * r), int(box.y() * r), int(box.width() * r), int(box.height() * r)));
    }

    QRect cell(int x, int y, const QFont& font, const QString& text) {
        DrawContext dc(panel());
        dc.selectFont(font);
        return dc.textCell(x, y, text);
    }

    // The surface inside `box` must look like a fresh drawing of the texts on `ground`.
    void expectDrawn(const QRect& box, const QColor& ground, const QFont& font,
                     std::initializer_list<Text> texts, const std::string& what) {
        const QImage drawn = grab(box);
        {
            DrawContext dc(panel());
            dc.fillRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1, ground);
            dc.selectFont(font);
            for (const Text& t : texts) {
                dc.setTextColor(t.ink);
                dc.setTransparent(!t.ground);
                if (t.ground) dc.setBkColor(*t.ground);
                dc.textOut(t.x, t.y, t.text);
            }
        }
        const QImage expected = grab(box);
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != expected.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << what;
    }

    QRect statusField() { return cell(366, 53, panel().tfont[5], QString(24, ' ')); }
    QRect warningField() { return cell(468, 53, panel().tfont[5], QString(14, ' ')); }
};

#define EXPECT_COLOUR(x, y, c) \
    EXPECT_EQ(px(x, y).name().toStdString(), QColor(c).name().toStdString()) << "at " << x << "," << y
}  // namespace

TEST_F(MeterPanel, ReceiveBarClampsAtBothEnds) {
    DFrame& f = panel();
    f.agc = 0;  // the peak follows the bar
    f.DrawRxMeter();

    f.dbm = 5;
    f.DrawRxSignal(1);
    EXPECT_EQ(f.dbm, 0);
    EXPECT_COLOUR(425, 97, Black);  // an unclamped 5 dBm would reach above row 98
    EXPECT_COLOUR(425, 98, Black);  // the peak box's outline at the top of the bar
    EXPECT_COLOUR(425, 99, LtGreen);
    EXPECT_COLOUR(425, 150, LtGreen);
    EXPECT_COLOUR(425, 278, LtGreen);
    f.DrawRxMeter();  // a full redraw fills the whole bar again, not only its top
    EXPECT_COLOUR(425, 150, LtGreen);
    EXPECT_COLOUR(425, 278, LtGreen);

    f.dbm = -200;
    f.DrawRxSignal(1);
    EXPECT_EQ(f.dbm, -128);
    EXPECT_TRUE(onlyColours(f.surface(), area(417, 98, 433, 275), {Black}));
    EXPECT_COLOUR(425, 277, LtGreen);  // the peak box back at the bottom
}

TEST_F(MeterPanel, ReceivePeakHoldTimeFollowsAgc) {
    const struct {
        int agc;
        int lowUpdatesHeld;
    } cases[] = {{0, 0}, {255, 20}};
    for (const auto& c : cases) {
        DFrame& f = panel();
        f.agc = c.agc;
        f.DrawRxMeter();
        f.dbm = -20;  // marker box 126..130
        f.DrawRxSignal(1);
        for (int n = 0; n < c.lowUpdatesHeld; ++n) {
            f.dbm = -100;  // bar top at 238
            f.DrawRxSignal(1);
        }
        if (c.lowUpdatesHeld > 0) {
            EXPECT_COLOUR(425, 128, LtGreen) << "agc " << c.agc << ": still held";
        }
        f.dbm = -100;
        f.DrawRxSignal(1);
        EXPECT_COLOUR(425, 128, Black) << "agc " << c.agc << ": dropped";
        EXPECT_COLOUR(425, 238, Black) << "agc " << c.agc;  // the box follows the bar again
        EXPECT_COLOUR(425, 240, LtGreen) << "agc " << c.agc;
        EXPECT_COLOUR(425, 250, LtGreen) << "agc " << c.agc;
    }
}

TEST_F(MeterPanel, ForwardPowerBarFullAndHalfPower) {
    DFrame& f = panel();
    f.meter_tx = tx_meter::FwdPower | tx_meter::RefPower;
    f.DrawTxMeter();

    f.fwd_pwr = 100;
    f.DrawTxSignal(2);
    EXPECT_COLOUR(480, 159, Black);
    EXPECT_COLOUR(480, 162, LtGreen);  // peak box at the top of the bar, row 160
    EXPECT_COLOUR(480, 170, LtGreen);
    EXPECT_COLOUR(480, 278, LtGreen);

    f.fwd_pwr = 50;
    f.DrawTxSignal(2);
    EXPECT_COLOUR(480, 162, LtGreen);  // the peak holds at 100 %
    EXPECT_COLOUR(480, 190, Black);
    EXPECT_COLOUR(480, 219, Black);
    EXPECT_COLOUR(480, 220, LtGreen);
    EXPECT_COLOUR(480, 278, LtGreen);
    EXPECT_TRUE(onlyColours(f.surface(), area(491, 98, 505, 275), {Black}));  // no reflected power
    f.DrawTxMeter();  // a full redraw fills the whole bar again, not only its top
    EXPECT_COLOUR(480, 230, LtGreen);
    EXPECT_COLOUR(480, 278, LtGreen);
}

TEST_F(MeterPanel, ForwardPowerLabelsRedrawnForThePowerSetting) {
    DFrame& f = panel();
    const QFont& font = f.tfont[5];
    f.meter_tx = tx_meter::FwdPower | tx_meter::RefPower;
    f.pwr_out = 100;
    f.DrawTxMeter();
    const QRect blank[3] = {cell(452, 93, font, "      "), cell(452, 152, font, "      "),
                            cell(452, 212, font, "      ")};
    expectDrawn(blank[0], Black, font, {{452, 93, "150", LtGreen, {}}}, "100 W top");
    expectDrawn(blank[1], Black, font, {{452, 152, "100", LtGreen, {}}}, "100 W middle");
    expectDrawn(blank[2], Black, font, {{458, 212, "50", LtGreen, {}}}, "100 W lower");

    f.pwr_out = 1;
    f.DrawFwdPwr();  // what the power slide bar does
    expectDrawn(blank[0], Black, font, {{455, 93, "1.5", LtGreen, {}}}, "1 W top");
    expectDrawn(blank[1], Black, font, {{464, 152, "1", LtGreen, {}}}, "1 W middle");
    expectDrawn(blank[2], Black, font, {{460, 212, ".5", LtGreen, {}}}, "1 W lower");
}

TEST_F(MeterPanel, VswrFromFullReflectionClampsWithRedWarning) {
    DFrame& f = panel();
    f.meter_tx = tx_meter::FwdPower | tx_meter::Swr;  // forward power and VSWR
    f.pwr_out = 100;
    f.DrawTxMeter();
    f.fwd_pwr = 98;
    f.ref_pwr = 48;
    f.vswr = vswrFrom(f.fwd_pwr, f.ref_pwr, f.pwr_out);
    ASSERT_GT(f.vswr, 5.4f);
    f.DrawTxSignal(8);
    EXPECT_EQ(f.vswr, 5.0f);
    EXPECT_COLOUR(497, 99, Black);
    EXPECT_COLOUR(497, 102, LtRed);  // peak box at the top
    EXPECT_COLOUR(497, 150, LtRed);
    EXPECT_COLOUR(497, 278, LtRed);
    EXPECT_EQ(f.warn, 2);
    expectDrawn(warningField(), LtGray, f.tfont[5], {{468, 53, " VSWR ", Black, LtRed}}, "red warning");
}

TEST_F(MeterPanel, UnderFiveWattsEmptiesTheVswrBarAndClearsTheWarning) {
    DFrame& f = panel();
    f.meter_tx = tx_meter::FwdPower | tx_meter::Swr;
    f.pwr_out = 100;
    f.DrawTxMeter();
    f.vswr = 2.5f;  // yellow warning, bar top at 212
    f.DrawTxSignal(8);
    EXPECT_COLOUR(497, 230, LtRed);
    expectDrawn(warningField(), LtGray, f.tfont[5], {{468, 53, " VSWR ", Black, LtYellow}}, "yellow warning");

    f.fwd_pwr = 4;
    f.ref_pwr = 10;
    f.vswr = vswrFrom(f.fwd_pwr, f.ref_pwr, f.pwr_out);
    f.DrawTxSignal(8);
    EXPECT_EQ(f.vswr, 0.0f);  // no reading is not clamped into one
    EXPECT_TRUE(onlyColours(f.surface(), area(490, 98, 505, 212), {Black}));
    EXPECT_TRUE(onlyColours(f.surface(), area(490, 217, 505, 280), {Black}));
    EXPECT_EQ(f.warn, 0);
    EXPECT_TRUE(onlyColours(f.surface(), warningField(), {LtGray}));

    f.vswr = 2.5f;  // a reading again: the emptied bar is filled down to the bottom
    f.DrawTxSignal(8);
    EXPECT_COLOUR(497, 230, LtRed);
    EXPECT_COLOUR(497, 270, LtRed);
}

TEST_F(MeterPanel, TransmitResetDropsThePeaksOfTheBarsShown) {
    DFrame& f = panel();
    for (int meter_tx : {5, 6, 9, 10}) {
        f.meter_tx = meter_tx;
        f.DrawTxMeter();
        f.alc = 18;
        f.fwd_pwr = 90;
        f.ref_pwr = 40;
        f.vswr = 4.0f;
        f.DrawTxSignal(1);
        f.alc = f.fwd_pwr = f.ref_pwr = 0;
        f.vswr = 1.0f;
        f.DrawTxSignal(1);  // the peaks hold
        EXPECT_FALSE(onlyColours(f.surface(), area(474, 98, 489, 275), {Black})) << meter_tx;
        EXPECT_FALSE(onlyColours(f.surface(), area(490, 98, 505, 275), {Black})) << meter_tx;
        f.DrawTxSignal(0);
        EXPECT_TRUE(onlyColours(f.surface(), area(474, 98, 489, 275), {Black})) << meter_tx;
        EXPECT_TRUE(onlyColours(f.surface(), area(490, 98, 505, 275), {Black})) << meter_tx;
        EXPECT_COLOUR(480, 277, LtGreen) << meter_tx;
        EXPECT_COLOUR(497, 277, LtRed) << meter_tx;
    }
}

TEST_F(MeterPanel, TransmitTelemetryShowsOnTheAirAndTheWarningUntilReceive) {
    DFrame& f = panel();
    f.meter_tx = tx_meter::FwdPower | tx_meter::Swr;
    f.pwr_out = 100;
    f.DrawTxMeter();
    f.DrawRxMeter();
    const QRect indicator = cell(455, 292, f.tfont[5], QString(24, ' '));
    f.decodeTelemetry(20);  // -20 dBm received, its peak held
    EXPECT_COLOUR(425, 128, LtGreen);
    f.decodeTelemetry(189);  // forward 98 %
    // Transmitting empties the receive bar and drops its peak.
    EXPECT_TRUE(onlyColours(f.surface(), area(417, 98, 433, 275), {Black}));
    f.decodeTelemetry(214);  // reflected 48 %
    EXPECT_EQ(f.vswr, 5.0f);
    EXPECT_COLOUR(480, 165, LtGreen);
    EXPECT_COLOUR(497, 150, LtRed);
    expectDrawn(warningField(), LtGray, f.tfont[5], {{468, 53, " VSWR ", Black, LtRed}}, "red warning");
    expectDrawn(indicator, LtGray, f.tfont[5], {{455, 292, " ON THE AIR ", LtGreen, Black}}, "on the air");

    f.decodeTelemetry(60);  // back to receive
    EXPECT_TRUE(onlyColours(f.surface(), indicator, {LtGray}));
    EXPECT_TRUE(onlyColours(f.surface(), warningField(), {LtGray}));
    // Both peaks dropped back to the bottom.
    EXPECT_TRUE(onlyColours(f.surface(), area(475, 98, 489, 275), {Black}));
    EXPECT_TRUE(onlyColours(f.surface(), area(491, 98, 505, 275), {Black}));
}

TEST_F(MeterPanel, OffLineGreyScalesRedOverlayAndBackOnLine) {
    DFrame& f = panel();
    f.squelch_level = 127;  // arrow tip at row 278
    f.tlm_lock = 0;
    f.DrawRxMeter();
    f.DrawTxMeter();
    const QImage& s = f.surface();
    EXPECT_EQ(countOf(s, area(362, 70, 529, 291), LtGreen), 0);
    EXPECT_EQ(countOf(s, area(362, 70, 529, 291), LtYellow), 0);
    EXPECT_GT(countOf(s, area(365, 75, 409, 285), LtGray), 0);  // receive scale
    EXPECT_GT(countOf(s, area(452, 75, 474, 285), LtGray), 0);  // left transmit scale
    EXPECT_GT(countOf(s, area(505, 75, 528, 285), LtGray), 0);  // right transmit scale
    EXPECT_EQ(countOf(s, area(505, 75, 528, 285), LtRed), 0);
    EXPECT_GT(countOf(s, area(415, 121, 529, 230), LtRed), 0);    // "OFF LINE"
    EXPECT_GT(countOf(s, area(415, 121, 529, 230), Gray), 0);     // its shadow
    EXPECT_GT(countOf(s, area(441, 121, 450, 230), LtRed), 0);    // across the gap between the meters
    EXPECT_COLOUR(414, 278, Gray);                                // squelch arrow
    for (int x : {425, 480, 497}) EXPECT_COLOUR(x, 277, LtGray);  // peak boxes at the bottom

    f.tlm_lock = 40;
    f.DrawRxMeter();
    f.DrawTxMeter();
    EXPECT_EQ(countOf(s, area(362, 70, 450, 291), LtRed), 0);
    EXPECT_TRUE(onlyColours(s, area(441, 100, 450, 280), {LtGray}));
    EXPECT_GT(countOf(s, area(365, 75, 409, 285), LtGreen), 0);
    EXPECT_GT(countOf(s, area(505, 75, 528, 285), LtRed), 0);
    EXPECT_COLOUR(414, 278, LtYellow);
    EXPECT_COLOUR(416, 278, LtYellow);  // the tip
    EXPECT_COLOUR(416, 273, Black);
    EXPECT_COLOUR(425, 277, LtGreen);
}

TEST_F(MeterPanel, ReceiveMenuCommandsChooseTheScale) {
    DFrame& f = panel();
    const struct {
        void (DFrame::*command)();
        int meter_rx;
        const char* title;
    } cases[] = {{&DFrame::CmMetRxVolts, 2, " Volts"},
                 {&DFrame::CmMetRxDBm, 3, "  dBm"},
                 {&DFrame::CmMetRxSUnits, 1, "S Units"}};
    for (const auto& c : cases) {
        (f.*c.command)();
        EXPECT_EQ(f.meter_rx, c.meter_rx);
        const QRect title = cell(385, 75, f.tfont[3], c.title);
        expectDrawn(title, Black, f.tfont[3], {{385, 75, c.title, LtGreen, Black}}, c.title);
    }
}

TEST_F(MeterPanel, TransmitMenuCommandsSwapOneBitAndRedraw) {
    DFrame& f = panel();
    const struct {
        int before;
        void (DFrame::*command)();
        int after;
        const char* left;
        const char* right;
    } cases[] = {
        {6, &DFrame::CmMetTxALC, 5, "ALC", "REF"},    {5, &DFrame::CmMetTxFwdPwr, 6, "FWD", "REF"},
        {6, &DFrame::CmMetTxVSWR, 10, "FWD", "VSWR"}, {9, &DFrame::CmMetTxRefPwr, 5, "ALC", "REF"},
        {10, &DFrame::CmMetTxALC, 9, "ALC", "VSWR"},
    };
    for (const auto& c : cases) {
        f.meter_tx = c.before;
        f.tx_cnt = 7;
        (f.*c.command)();
        EXPECT_EQ(f.meter_tx, c.after) << c.before;
        EXPECT_EQ(f.tx_cnt, 9) << c.before << ": the redraw steps the shared counter, never resets it";
        const QFont& font = f.tfont[5];
        expectDrawn(cell(460, 75, font, c.left), Black, font, {{460, 75, c.left, LtGreen, {}}}, c.left);
        expectDrawn(cell(490, 75, font, c.right), Black, font, {{490, 75, c.right, LtRed, {}}}, c.right);
    }
}

TEST_F(MeterPanel, StatusFieldFaultsInBothPhasesAndSquelchBusy) {
    DFrame& f = panel();
    const QFont& font = f.tfont[5];
    const struct {
        int fault;
        int mode;
        const char* text;
        QColor ground;
    } cases[] = {
        {216, 0, " Synth Fault ", LtRed}, {216, 1, " Synth Fault ", LtGray}, {215, 0, " Temp Fault ", LtRed},
        {217, 1, " Test Fault ", LtGray}, {217, 0, " Test Fault ", LtRed},
    };
    for (const auto& c : cases) {
        f.fault = c.fault;
        f.DrawFault(c.mode);
        expectDrawn(statusField(), LtGray, font, {{366, 53, c.text, Black, c.ground}},
                    std::string(c.text) + " phase " + std::to_string(c.mode));
    }

    f.fault = 230;  // a code without a text leaves the field blank
    f.DrawFault(0);
    EXPECT_TRUE(onlyColours(f.surface(), statusField(), {LtGray}));

    f.fault = 216;
    f.DrawFault(0);
    f.squelch_busy = 1;
    f.DrawSquelch(0);  // the fault keeps the field
    expectDrawn(statusField(), LtGray, font, {{366, 53, " Synth Fault ", Black, LtRed}},
                "fault over squelch");

    f.fault = 0;
    f.DrawFault(2);
    expectDrawn(statusField(), LtGray, font, {{366, 53, " Squelch Busy ", Black, LtGreen}}, "squelch busy");

    f.squelch_busy = 0;
    f.DrawSquelch(0);
    EXPECT_TRUE(onlyColours(f.surface(), statusField(), {LtGray}));
}
