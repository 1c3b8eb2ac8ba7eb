// The slide bars against a scripted radio: what crosses the line for a click, a step or a
// redraw, what is stored, and what the panel image shows afterwards.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/fonts.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
using Member = int RadioSetting::*;
using RS = RadioSetting;

// The upper bar's track is 276..290: the knob's face is filled on this row.
constexpr int kUpperKnobRow = 283;
constexpr int kLowerKnobRow = 323;

struct Text {
    int x, y;
    QString text;
    QColor fg, bg;
    bool transparent = false;
    int room = 0;  // > 0: drawn narrowed to fit this many pixels
};

class BarPanel : public PanelFixture {
protected:
    void SetUp() override {
        DrawContext dc(connected());
        dc.fillRect(0, 0, 640, 370, LtGray);
    }
    DFrame& d() { return panel(); }
    const QImage& img() { return panel().surface(); }
    void clear() {
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
    }
    // The only frame sent, as letter and value byte.
    void expectOneFrame(char letter, int value, const std::string& what) {
        ASSERT_EQ(pf.radio.frames.size(), 1u) << what << ": " << pf.radio.letters();
        EXPECT_EQ(pf.radio.frames[0][1], static_cast<std::uint8_t>(letter)) << what;
        EXPECT_EQ(pf.radio.frames[0][2], value & 0xFF) << what;
    }
    std::vector<QRgb> grab(const QRect& r) {
        std::vector<QRgb> px;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) px.push_back(pixelAt(img(), x, y).rgb());
        return px;
    }
    // Compares `region` of the panel with the same region redrawn from the expected texts on
    // a `fill` ground: the texts, their positions and their colours must all agree.
    void expectShows(const QRect& region, const QColor& fill, const std::vector<Text>& texts,
                     const std::string& what) {
        const std::vector<QRgb> actual = grab(region);
        {
            DrawContext dc(d());
            dc.fillRect(region.left(), region.top(), region.right() + 1, region.bottom() + 1, QBrush(fill));
            for (const Text& t : texts) {
                dc.selectFont(t.room > 0 ? fittedFont(d().tfont[5], t.text, t.room) : d().tfont[5]);
                dc.setTextColor(t.fg);
                dc.setBkColor(t.bg);
                dc.setTransparent(t.transparent);
                dc.textOut(t.x, t.y, t.text);
            }
        }
        EXPECT_TRUE(actual == grab(region)) << what;
    }
    QRect cell(int x, int y, const QString& text) {
        DrawContext dc(d());
        dc.selectFont(d().tfont[5]);
        return dc.textCell(x, y, text);
    }
    // The knob's left edge from its face on `row`, and the face's colour.
    struct Knob {
        int left = -1;
        QColor colour;
    };
    Knob knobOn(int row, int from = 30, int to = 352) {
        for (int x = from; x < to; ++x) {
            const QColor c = pixelAt(img(), x, row);
            if (c == LtBlue || c == LtMagenta) return {x - 3, c};
        }
        return {};
    }
};

class BarLegend : public BarPanel {};
class BarMouse : public BarPanel {};
class BarStep : public BarPanel {};
class BarRedraw : public BarPanel {};
class VolBar : public BarPanel {};
class BandBar : public BarPanel {};

enum Style { Plain, Focus, Grey };
QColor fgOf(Style s) {
    return s == Focus ? White : s == Grey ? Gray : Black;
}
QColor bgOf(Style s) {
    return s == Focus ? LtBlue : LtGray;
}

struct Piece {
    const char* text;
    int x;
    Style style = Plain;
};
}  // namespace

// ---- legend: title, end labels, greying, focus

TEST_F(BarLegend, EveryParameterItsTitleAndEndLabels) {
    // clang-format off
    const struct {
        int id, mode, noise_red, auto_notch, select;
        std::vector<Piece> labels, title;  // title pieces in drawing order
    } cases[] = {
        {2, USB, 0, 0, 1, {{"-1280Hz", 27}, {"1270Hz", 325}}, {{" IF Shift ", 172, Plain}}},
        {2, USB, 0, 0, 2, {{"-1280Hz", 27}, {"1270Hz", 325}}, {{" IF Shift ", 172, Focus}}},
        {2, AM, 0, 0, 2, {{"-1280Hz", 27}, {"1270Hz", 325}}, {{" IF Shift ", 172, Grey}}},
        {3, FM, 0, 0, 1, {{"210Hz", 34}, {"2750Hz", 325}}, {{" Notch Filter ", 162, Grey}}},
        {3, CW, 0, 0, 1, {{"210Hz", 34}, {"2750Hz", 325}}, {{" Notch Filter ", 162, Plain}}},
        {4, AM, 0, 0, 2, {{"1W", 37}, {"100W", 328}}, {{" Power Out ", 164, Focus}}},
        {5, USB, 0, 0, 2, {{"Low", 35}, {"High", 330}},
         {{" CW Gain ", 184, Plain}, {"/", 179, Plain}, {" Mic ", 157, Focus}}},
        {5, CW, 0, 0, 2, {{"Low", 35}, {"High", 330}},
         {{" Mic ", 157, Plain}, {"/", 179, Plain}, {" CW Gain ", 184, Focus}}},
        {7, USB, 0, 0, 1, {{"Low", 35}, {"High", 330}}, {{" VOX ", 177, Plain}}},
        {8, USB, 0, 0, 1, {{"Low", 35}, {"High", 330}}, {{" AntiVOX ", 169, Plain}}},
        {9, USB, 0, 0, 1, {{"Short", 31}, {"Long", 328}}, {{" VOX Delay ", 163, Plain}}},
        {12, USB, 0, 0, 2, {{"Slow", 33}, {"Fast", 328}}, {{" AGC Speed ", 161, Focus}}},
        {12, FM, 0, 0, 1, {{"Slow", 33}, {"Fast", 328}}, {{" AGC Speed ", 161, Grey}}},
        {16, USB, 0, 0, 1, {{"5", 42}, {"10", 112}, {"40", 260}, {"80wpm", 324}},
         {{" CW Keyer Speed ", 149, Plain}}},
        {17, USB, 0, 0, 1, {{"Soft", 34}, {"Hard", 326}}, {{" CW Keyer Dynamics ", 141, Plain}}},
        {18, USB, 0, 0, 1, {{"Light", 33}, {"Heavy", 324}}, {{" CW Keyer Weight ", 147, Plain}}},
        {19, USB, 0, 0, 2, {{"Min", 35}, {"Max", 329}},
         {{" CW ", 178, Plain}, {"/", 173, Plain}, {" Voice ", 140, Focus}, {" Sidetone ", 200, Focus}}},
        {19, CW, 0, 0, 1, {{"Min", 35}, {"Max", 329}},
         {{" Voice ", 140, Plain}, {"/", 173, Plain}, {" CW ", 178, Plain}, {" Sidetone ", 200, Plain}}},
        {22, USB, 0, 0, 1, {{"12dB", 33}, {"Bass", 88}, {"Treble", 270}, {"12dB", 328}},
         {{" Tx Eq ", 175, Plain}}},
        {28, AM, 0, 0, 1, {{"-127 dBm", 21}, {"0", 337}}, {{" Squelch Level ", 155, Plain}}},
        {29, USB, 0, 1, 2, {{"Min", 35}, {"Max", 329}}, {{" Noise Reduction Level ", 135, Grey}}},
        {29, USB, 1, 1, 2, {{"Min", 35}, {"Max", 329}}, {{" Noise Reduction Level ", 135, Focus}}},
        {31, USB, 0, 0, 1, {{"0 dB", 35}, {"18 dB", 325}}, {{" Compression ", 159, Plain}}},
        {32, AM, 0, 0, 1, {{"-9.9kHz", 31}, {"9.9kHz", 326}}, {{" RIT ", 179, Plain}}},
        {33, AM, 0, 0, 1, {{"Min", 33}, {"Max", 328}}, {{" Digital AGC Action ", 145, Grey}}},
        {33, LSB, 0, 0, 1, {{"Min", 33}, {"Max", 328}}, {{" Digital AGC Action ", 145, Plain}}},
        {34, USB, 0, 0, 1, {{"Min", 35}, {"Max", 329}}, {{" Automatic Notch Depth ", 135, Grey}}},
        {34, USB, 0, 1, 1, {{"Min", 35}, {"Max", 329}}, {{" Automatic Notch Depth ", 135, Plain}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        for (const int bar : {6, 7}) {
            d().mode = c.mode;
            d().noise_red = c.noise_red;
            d().auto_notch = c.auto_notch;
            (bar == 6 ? d().pot_0 : d().pot_1) = c.id;
            d().DrawPot(bar, 0, 0, c.select);
            const int B = bar == 6 ? 290 : 330;
            std::vector<Text> texts;
            for (const Piece& l : c.labels)
                texts.push_back({l.x, B + 4, QString::fromLatin1(l.text), Black, LtGray});
            for (const Piece& t : c.title)
                texts.push_back({t.x, B + 4, QString::fromLatin1(t.text), fgOf(t.style), bgOf(t.style)});
            // The rows of the labels: the tick marks above them reach into the legend row's top.
            expectShows(area(21, B + 4, 370, B + 17), LtGray, texts,
                        "id " + std::to_string(c.id) + " mode " + std::to_string(c.mode) + " select " +
                            std::to_string(c.select) + " bar " + std::to_string(bar));
        }
    }
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(BarLegend, FocusChangeRedrawsOnlyTheTitle) {
    d().pot_0 = 12;
    d().mode = USB;
    {
        DrawContext dc(d());
        dc.fillRect(11, 276, 371, 308, QBrush(LtRed));
    }
    EXPECT_EQ(d().DrawPot(6, 0, 0, 3), 1);
    expectShows(cell(161, 294, QStringLiteral(" AGC Speed ")), LtRed,
                {{161, 294, QStringLiteral(" AGC Speed "), White, LtBlue}}, "focused title");
    EXPECT_EQ(pixelAt(img(), 40, 297), LtRed);   // the "Slow" label's place
    EXPECT_EQ(pixelAt(img(), 100, 283), LtRed);  // the track
    EXPECT_EQ(pixelAt(img(), 15, 280), LtRed);   // the notch switch's place

    EXPECT_EQ(d().DrawPot(6, 0, 0, 4), 1);
    expectShows(cell(161, 294, QStringLiteral(" AGC Speed ")), LtRed,
                {{161, 294, QStringLiteral(" AGC Speed "), Black, LtGray}}, "plain title");
    EXPECT_EQ(pixelAt(img(), 100, 283), LtRed);
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(BarLegend, OnlyTheNotchBarHasItsOffSwitch) {
    for (const int id : {3, 2}) {
        d().pot_1 = id;
        const QString text = id == 3 ? QStringLiteral(" Off") : QStringLiteral("       ");
        const QRect where = cell(11, 317, text);
        {
            DrawContext dc(d());
            dc.fillRect(where.left(), where.top(), where.right() + 1, where.bottom() + 1, QBrush(LtRed));
        }
        d().DrawPot(7, 0, 0, 1);
        expectShows(where, LtRed, {{11, 317, text, Black, LtGray}}, "id " + std::to_string(id));
    }
}

// ---- mouse: value from x, the clamps, what goes on the wire

TEST_F(BarMouse, BothEndsOfEveryParameterOnTheWire) {
    // clang-format off
    const struct {
        int id, x;
        Member member;
        int stored;
        char letter;
        int byte;
    } cases[] = {
        {2, 45, &RS::ifshift, 0, 'I', 0x80},         {2, 340, &RS::ifshift, 255, 'I', 0x7F},
        {3, 35, &RS::notch, 0, 'n', 0},              {3, 349, &RS::notch, 255, 'n', 255},
        {4, 45, &RS::pwr_out, 1, 'W', 1},            {4, 340, &RS::pwr_out, 100, 'W', 100},
        {5, 35, &RS::mic, 0, 'm', 0},                {5, 349, &RS::mic, 255, 'm', 255},
        {7, 45, &RS::vox, 0, 'X', 0},                {7, 340, &RS::vox, 255, 'X', 255},
        {8, 35, &RS::antivox, 0, 'Y', 0},            {8, 349, &RS::antivox, 255, 'Y', 255},
        {9, 45, &RS::vox_dly, 0, 'y', 0},            {9, 340, &RS::vox_dly, 255, 'y', 255},
        {12, 45, &RS::agc, 255, 'A', 255},           {12, 340, &RS::agc, 2, 'A', 2},
        {16, 35, &RS::cw_key_spd, 0, 'S', 0},        {16, 349, &RS::cw_key_spd, 255, 'S', 255},
        {17, 45, &RS::cw_key_dyn, 0, 'D', 0},        {17, 340, &RS::cw_key_dyn, 255, 'D', 255},
        {18, 35, &RS::cw_key_wt, 0, 'w', 0},         {18, 349, &RS::cw_key_wt, 255, 'w', 255},
        {19, 45, &RS::spec_mon_sdtn, 0, 's', 0},     {19, 340, &RS::spec_mon_sdtn, 255, 's', 255},
        {22, 35, &RS::tx_eq, 0, 'E', 0x80},          {22, 349, &RS::tx_eq, 255, 'E', 0x7F},
        {28, 45, &RS::squelch_level, 127, 'L', 127}, {28, 340, &RS::squelch_level, 0, 'L', 0},
        {29, 35, &RS::nrl, 0, 'o', 0},               {29, 349, &RS::nrl, 255, 'o', 255},
        {31, 45, &RS::spec_comp, 0, 'H', 0},         {31, 340, &RS::spec_comp, 255, 'H', 255},
        {32, 35, &RS::rit, -9900, 'J', -99},         {32, 349, &RS::rit, 9900, 'J', 99},
        {33, 45, &RS::agc_action, 0, 'g', 0},        {33, 340, &RS::agc_action, 255, 'g', 255},
        {34, 35, &RS::auto_notch_depth, 0, 'o', 0},  {34, 349, &RS::auto_notch_depth, 255, 'o', 255},
    };
    // clang-format on
    for (const auto& c : cases) {
        d().mode = USB;
        d().vox_on_off = 1;
        d().noise_red = 0;
        d().auto_notch = 1;
        d().*c.member = 77;
        d().pot_0 = c.id;
        clear();
        const std::string what = "id " + std::to_string(c.id) + " x " + std::to_string(c.x);
        EXPECT_EQ(d().DrawPot(6, c.x, 1, 2), 1) << what;
        expectOneFrame(c.letter, c.byte, what);
        EXPECT_EQ(d().*c.member, c.stored) << what;
        // The knob's centre stays under the mouse, but never leaves the track.
        const Knob k = knobOn(kUpperKnobRow);
        EXPECT_EQ(k.left, c.x < 192 ? 35 : 330) << what;
        EXPECT_EQ(k.colour, LtBlue) << what;
    }
}

TEST_F(BarMouse, IfShiftAt192SendsMinusOneAndShowsMinus10Hz) {
    d().mode = USB;
    d().pot_0 = 2;
    EXPECT_EQ(d().DrawPot(6, 192, 1, 2), 1);
    expectOneFrame('I', 0xFF, "x 192");
    EXPECT_EQ(d().ifshift, 127);
    EXPECT_EQ(knobOn(kUpperKnobRow).left, 182);
    const QString blank(18, QLatin1Char(' '));
    expectShows(cell(62, 50, blank), LtRed,
                {{62, 50, blank, White, LtBlue}, {62, 50, QStringLiteral(" -10Hz "), White, LtBlue}},
                "the IF shift highlighted in Current Settings");
}

TEST_F(BarMouse, ARefusedClickKeepsTheValueAndPutsTheKnobBack) {
    pf.radio.onFrame = ScriptedSerial::refuse("I");
    d().mode = USB;
    d().pot_1 = 2;
    d().ifshift = 128;
    EXPECT_EQ(d().DrawPot(7, 300, 1, 2), 0);
    EXPECT_EQ(d().ifshift, 128);
    const Knob k = knobOn(kLowerKnobRow);
    EXPECT_EQ(k.left, 183);  // from 128, not from the mouse
    EXPECT_EQ(k.colour, LtBlue);
}

TEST_F(BarMouse, ManualNotchSetEndsTheAutomaticNotch) {
    d().mode = USB;
    d().pot_0 = 3;
    d().auto_notch = 1;
    pf.radio.onFrame = ScriptedSerial::refuse("n");
    EXPECT_EQ(d().DrawPot(6, 100, 1, 2), 0);
    EXPECT_EQ(d().auto_notch, 1);
    pf.radio.onFrame = ScriptedSerial::acknowledgeAll();
    EXPECT_EQ(d().DrawPot(6, 100, 1, 2), 1);
    EXPECT_EQ(d().auto_notch, 0);
    EXPECT_EQ(d().notch, 48);
}

TEST_F(BarMouse, VoxOffIsStoredWithoutACommand) {
    d().pot_0 = 7;
    d().vox_on_off = 0;
    EXPECT_EQ(d().DrawPot(6, 340, 1, 2), 1);
    EXPECT_EQ(d().vox, 255);
    EXPECT_EQ(d().DrawPot(6, 0, 0, 0), 0);  // only the redraw
    EXPECT_EQ(d().DrawPot(6, -5, 0, 0), 1);
    EXPECT_EQ(d().vox, 250);
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(BarMouse, AgcEndsShowTheirTimeConstants) {
    d().mode = USB;
    d().pot_0 = 12;
    for (const auto& [x, agc, text] : {std::tuple{45, 255, " 1.049s "}, std::tuple{340, 2, " 0.004s "}}) {
        const QRect where = cell(182, 65, QString::fromLatin1(text));
        {
            DrawContext dc(d());
            dc.fillRect(where.left(), where.top(), where.right() + 1, where.bottom() + 1, QBrush(LtRed));
        }
        clear();
        d().DrawPot(6, x, 1, 2);
        expectOneFrame('A', agc, "x " + std::to_string(x));
        EXPECT_EQ(d().agc, agc);
        expectShows(where, LtRed, {{182, 65, QString::fromLatin1(text), White, LtBlue}}, text);
    }
}

TEST_F(BarMouse, SquelchEndsAndTheArrowFollows) {
    d().pot_0 = 28;
    for (const auto& [x, level] : {std::pair{45, 127}, std::pair{340, 0}}) {
        {
            DrawContext dc(d());
            dc.fillRect(409, 94, 417, 282, QBrush(LtRed));
        }
        clear();
        EXPECT_EQ(d().DrawPot(6, x, 1, 2), 1);
        expectOneFrame('L', level, "x " + std::to_string(x));
        EXPECT_EQ(d().squelch_level, level);
        // The arrow's column is redrawn, its tip at 100 + 180 * level / 128 beside the bar.
        const int tip = static_cast<int>(level * -1 * 180 / -128.0 + 100);
        EXPECT_EQ(countOf(img(), area(409, 94, 417, 282), LtRed), 0) << level;
        const QColor c = pixelAt(img(), 415, tip);
        EXPECT_TRUE(c == LtYellow || c == Gray) << "level " << level << " tip " << tip;
    }
}

TEST_F(BarMouse, RitFromTheKnobCentreThroughItsScale) {
    d().pot_0 = 32;
    // clang-format off
    const struct {
        int x, rit;
        char letter;
        int byte;
    } cases[] = {
        {192, 0, 'j', 0}, {193, 10, 'j', 1}, {137, -750, 'j', -75}, {136, -800, 'J', -8}, {249, 900, 'J', 9},
    };
    // clang-format on
    for (const auto& c : cases) {
        clear();
        EXPECT_EQ(d().DrawPot(6, c.x, 1, 2), 1);
        expectOneFrame(c.letter, c.byte, "x " + std::to_string(c.x));
        EXPECT_EQ(d().rit, c.rit) << c.x;
    }
    // At rest the knob sits where the scale puts the offset: 900 Hz at 249.
    d().DrawPot(6, 0, 0, 1);
    const Knob k = knobOn(kUpperKnobRow);
    EXPECT_EQ(k.left, 239);
    EXPECT_EQ(k.colour, LtMagenta);
}

// ---- steps: keyboard and knob

TEST_F(BarStep, StepsWithClampsShiftAndInversionOnTheWire) {
    // clang-format off
    const struct {
        int id, mode, noise_red;
        Member member;
        int start, step;
        bool shift;
        int stored;
        char letter;
        int byte;
    } cases[] = {
        {2, USB, 0, &RS::ifshift, 250, 10, false, 255, 'I', 0x7F},
        {2, USB, 0, &RS::ifshift, 3, -5, false, 0, 'I', 0x80},
        {2, USB, 0, &RS::ifshift, 128, 1, true, 133, 'I', 5},
        {4, AM, 0, &RS::pwr_out, 7, -1, true, 5, 'W', 5},
        {4, USB, 0, &RS::pwr_out, 3, -5, false, 1, 'W', 1},
        {4, USB, 0, &RS::pwr_out, 99, 5, false, 100, 'W', 100},
        {5, CW, 0, &RS::cw_gain, 100, 1, false, 101, 'm', 101},
        {19, CW, 0, &RS::cw_key_sdtn, 0, -1, false, 0, 's', 0},
        {12, USB, 0, &RS::agc, 250, 1, false, 249, 'A', 249},
        {12, USB, 0, &RS::agc, 3, 1, true, 2, 'A', 2},
        {12, USB, 0, &RS::agc, 254, -5, false, 255, 'A', 255},
        {12, USB, 1, &RS::agc, 21, 1, false, 20, 'A', 4},
        {12, USB, 1, &RS::agc, 18, 1, false, 17, 'A', 2},
        {22, USB, 0, &RS::tx_eq, 128, -1, false, 127, 'E', 0xFF},
        {28, USB, 0, &RS::squelch_level, 1, 1, true, 0, 'L', 0},
        {28, USB, 0, &RS::squelch_level, 126, -5, false, 127, 'L', 127},
        {31, USB, 0, &RS::spec_comp, 127, 1, false, 128, 'H', 32},
        {32, USB, 0, &RS::rit, 0, 1, false, 10, 'j', 1},
        {32, USB, 0, &RS::rit, -750, -1, false, -800, 'J', -8},
        {32, USB, 0, &RS::rit, 9900, 1, true, 9900, 'J', 99},
        {33, USB, 0, &RS::agc_action, 255, 1, false, 255, 'g', 255},
    };
    // clang-format on
    for (const auto& c : cases) {
        d().mode = c.mode;
        d().noise_red = c.noise_red;
        d().*c.member = c.start;
        d().pot_1 = c.id;
        pf.kbd.shift = c.shift;
        clear();
        const std::string what = "id " + std::to_string(c.id) + " from " + std::to_string(c.start);
        EXPECT_EQ(d().DrawPot(7, c.step, 0, 0), 1) << what;
        expectOneFrame(c.letter, c.byte, what);
        EXPECT_EQ(d().*c.member, c.stored) << what;
    }
}

TEST_F(BarStep, MeaninglessNoiseReductionStepsAreDropped) {
    // clang-format off
    const struct {
        int id, noise_red, auto_notch;
        bool sent;
    } cases[] = {
        {29, 0, 1, false}, {29, 1, 1, true}, {29, 0, 0, true},
        {34, 1, 1, false}, {34, 0, 0, false}, {34, 0, 1, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        d().pot_0 = c.id;
        d().noise_red = c.noise_red;
        d().auto_notch = c.auto_notch;
        d().nrl = d().auto_notch_depth = 50;
        clear();
        const std::string what = "id " + std::to_string(c.id) + " nr " + std::to_string(c.noise_red) +
                                 " an " + std::to_string(c.auto_notch);
        EXPECT_EQ(d().DrawPot(6, 1, 0, 0), 1) << what;
        EXPECT_EQ(pf.radio.frames.size(), c.sent ? 1u : 0u) << what;
        EXPECT_EQ(d().*(c.id == 29 ? &RS::nrl : &RS::auto_notch_depth), c.sent ? 51 : 50) << what;
    }
}

TEST_F(BarStep, ARefusedStepChangesNothing) {
    pf.radio.onFrame = ScriptedSerial::refuse("W");
    d().pot_0 = 4;
    d().pwr_out = 50;
    EXPECT_EQ(d().DrawPot(6, 1, 0, 0), 0);
    EXPECT_EQ(d().pwr_out, 50);
    EXPECT_EQ(knobOn(kUpperKnobRow).left, 182);  // 50 of 100
}

TEST_F(BarStep, PowerAtTenWattsOrLessEndsATemperatureFault) {
    d().pot_0 = 4;
    // clang-format off
    const struct {
        int fault, from, step, after;
    } cases[] = {
        {215, 12, -1, 215}, {215, 11, -1, 0}, {215, 100, -1, 215}, {216, 11, -5, 216}, {215, 5, 1, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        d().fault = c.fault;
        d().pwr_out = c.from;
        d().DrawPot(6, c.step, 0, 0);
        EXPECT_EQ(d().fault, c.after) << c.fault << " from " << c.from;
    }
    // And by the mouse.
    d().fault = 215;
    d().DrawPot(6, 60, 1, 2);
    EXPECT_EQ(d().pwr_out, 5);
    EXPECT_EQ(d().fault, 0);
}

// ---- redraw from the stored value

TEST_F(BarRedraw, SendsNothingAndRestsTheKnobInMagenta) {
    d().mode = USB;
    d().pot_0 = 2;
    d().pot_1 = 28;
    d().ifshift = 255;
    d().squelch_level = 127;
    EXPECT_EQ(d().DrawPot(6, 0, 0, 1), 0);
    EXPECT_EQ(d().DrawPot(7, 0, 0, 2), 0);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(knobOn(kUpperKnobRow).left, 330);
    EXPECT_EQ(knobOn(kUpperKnobRow).colour, LtMagenta);
    EXPECT_EQ(knobOn(kLowerKnobRow).left, 35);  // the "-127 dBm" end
    EXPECT_EQ(knobOn(kLowerKnobRow).colour, LtMagenta);
    // The well around the track and the black slot either side of the knob.
    EXPECT_EQ(pixelAt(img(), 35, 276), Gray);
    EXPECT_EQ(pixelAt(img(), 349, 290), White);
    EXPECT_EQ(pixelAt(img(), 100, kUpperKnobRow), Black);
}

TEST_F(BarRedraw, TheFocusedBarsValueIsHighlighted) {
    d().mode = USB;
    d().pot_0 = 4;
    d().pwr_out = 50;
    const QString blank(12, QLatin1Char(' '));
    d().DrawPot(6, 0, 0, 2);
    expectShows(cell(62, 80, blank), LtRed,
                {{62, 80, blank, White, LtBlue}, {62, 80, QStringLiteral(" 50W "), White, LtBlue}},
                "focused");
    d().DrawPot(6, 0, 0, 1);
    expectShows(cell(62, 80, blank), LtRed,
                {{62, 80, blank, LtGreen, Black}, {62, 80, QStringLiteral(" 50W "), LtGreen, Black}},
                "plain");
}

// ---- volume

TEST_F(VolBar, ClicksFromSilentToFullAndTheKnobsTravel) {
    // clang-format off
    const struct {
        int y, volume, byte, bottom;
    } cases[] = {{248, 0, 0, 255}, {250, 0, 0, 255}, {190, 127, 151, 197}, {133, 252, 252, 140},
                 {132, 255, 255, 139}, {126, 255, 255, 139}};
    // clang-format on
    for (const auto& c : cases) {
        clear();
        EXPECT_EQ(d().DrawVol(c.y, 1, 0), 1) << c.y;
        expectOneFrame('V', c.byte, "y " + std::to_string(c.y));
        EXPECT_EQ(d().volume, c.volume) << c.y;
        // The knob's face ends four pixels above its bottom edge.
        int last = -1;
        for (int y = 125; y < 256; ++y)
            if (pixelAt(img(), 335, y) == LtBlue) last = y;
        EXPECT_EQ(last + 4, c.bottom) << c.y;
    }
}

TEST_F(VolBar, StepAndRedrawFromTheStoredValue) {
    d().volume = 100;
    EXPECT_EQ(d().DrawVol(-100, 0, 0), 1);  // the "Min" label's step to silence
    expectOneFrame('V', 0, "to silence");
    EXPECT_EQ(d().volume, 0);
    clear();
    d().volume = 250;
    EXPECT_EQ(d().DrawVol(10, 0, 0), 1);
    EXPECT_EQ(d().volume, 255);
    clear();
    EXPECT_EQ(d().DrawVol(0, 0, 1), 0);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(pixelAt(img(), 335, 131), LtMagenta);  // the knob at the top: bottom 139
    EXPECT_EQ(pixelAt(img(), 335, 200), Black);
    EXPECT_EQ(pixelAt(img(), 349, 255), White);  // the well
}

TEST_F(VolBar, ARefusedClickLeavesTheVolume) {
    pf.radio.onFrame = ScriptedSerial::refuse("V");
    d().volume = 0;
    EXPECT_EQ(d().DrawVol(132, 1, 0), 0);
    EXPECT_EQ(d().volume, 0);
    EXPECT_EQ(pixelAt(img(), 335, 248), LtBlue);  // bottom 255, not the mouse's 139
    EXPECT_EQ(pixelAt(img(), 335, 142), Black);
}

TEST_F(VolBar, MutedShowsOnlyTheLettersAndSendsNothing) {
    d().vol_mute = 1;
    EXPECT_EQ(d().DrawVol(200, 1, 1), 1);
    EXPECT_EQ(d().DrawVol(0, 0, 0), 1);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d().volume, 128);
    const QRect inside = area(322, 127, 348, 253);
    EXPECT_GT(countOf(img(), inside, LtGreen), 0);
    EXPECT_EQ(countOf(img(), inside, LtMagenta), 0);
    EXPECT_EQ(countOf(img(), inside, LtBlue), 0);
    EXPECT_TRUE(onlyColours(img(), inside, {Black, LtGreen}));
}

// ---- band bar

TEST_F(BandBar, ClicksAcrossThe12To15MHzSegment) {
    // clang-format off
    const struct {
        int x, khz;
    } cases[] = {{152, 12000}, {153, 12155}, {222, 13490}, {295, 14999}, {145, 12000}, {299, 14999}};
    // clang-format on
    for (const auto& c : cases) {
        d().freq_a = d().freq_b = 14200000;
        d().vfo = vfo::Simplex;
        clear();
        EXPECT_EQ(d().DrawBandPot(c.x, 0), 1) << c.x;
        ASSERT_EQ(pf.radio.frames.size(), 1u) << c.x;
        const auto& f = pf.radio.frames[0];
        EXPECT_EQ(f[1], 'R');
        const std::uint32_t word = ScriptedSerial::frameWord(f);
        EXPECT_EQ(word, tuningWord(c.khz * 1000.0)) << c.x;
        EXPECT_EQ(d().freq_a, c.khz * 1000) << c.x;
        EXPECT_EQ(d().freq_b, c.khz * 1000) << c.x;  // simplex
        EXPECT_EQ(g.bs_center_freq, c.khz * 1000) << c.x;
        EXPECT_EQ(d().bands[4].freq_a, c.khz * 1000) << c.x;
    }
    // The knob at 13490 kHz, drawn blue while moving.
    d().freq_a = d().freq_b = 14200000;
    d().DrawBandPot(222, 0);
    const Knob k = knobOn(134, 140, 305);
    EXPECT_EQ(k.left, 216);
    EXPECT_EQ(k.colour, LtBlue);
}

TEST_F(BandBar, SplitKeepsTheTransmitFrequencyAndARefusalKeepsBoth) {
    d().vfo = vfo::Split;
    d().freq_a = 14200000;
    d().freq_b = 14300000;
    EXPECT_EQ(d().DrawBandPot(222, 0), 1);
    EXPECT_EQ(d().freq_a, 13490000);
    EXPECT_EQ(d().freq_b, 14300000);
    pf.radio.onFrame = ScriptedSerial::refuse("R");
    EXPECT_EQ(d().DrawBandPot(153, 0), 0);
    EXPECT_EQ(d().freq_a, 13490000);
    EXPECT_EQ(knobOn(134, 140, 305).left, 216);
}

TEST_F(BandBar, LimitLabelsFollowTheBandAndTheTransverter) {
    // The upper label's room ends at the "Volume" title's cell.
    const QRect left = area(129, 115, 165, 128), right = area(278, 115, 312, 128);
    d().freq_a = 14200000;
    EXPECT_EQ(d().DrawBandPot(0, 1), 0);
    expectShows(left, LtGray, {{133, 115, QStringLiteral("12000"), Black, LtGray, true}}, "12000");
    expectShows(right, LtGray, {{282, 115, QStringLiteral("14999"), Black, LtGray, true}}, "14999");
    EXPECT_EQ(knobOn(134, 140, 305).colour, LtMagenta);

    // Another band: the labels change without being asked to.
    d().freq_a = 21100000;
    d().DrawBandPot(0, 0);
    EXPECT_EQ(d().bp_band, 7);
    expectShows(left, LtGray, {{133, 115, QStringLiteral("21000"), Black, LtGray, true}}, "21000");
    expectShows(right, LtGray, {{282, 115, QStringLiteral("23999"), Black, LtGray, true}}, "23999");

    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    d().DrawBandPot(0, 1);
    expectShows(left, LtGray, {{129, 115, QStringLiteral("137000"), Black, LtGray, true, 36}}, "137000");
    expectShows(right, LtGray, {{278, 115, QStringLiteral("139999"), Black, LtGray, true, 34}}, "139999");
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(BandBar, OutsideEveryBandTheBarHasNoKnob) {
    d().freq_a = 1500000;
    EXPECT_EQ(d().DrawBandPot(0, 1), 1);
    EXPECT_EQ(d().bp_band, 9);
    EXPECT_EQ(knobOn(134, 140, 305).left, -1);
    EXPECT_EQ(pixelAt(img(), 299, 140), White);  // the well is there
}
