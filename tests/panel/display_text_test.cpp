#include "panel/display_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/tables.h"
#include "panel/colours.h"

namespace {
struct ExpectedRun {
    int x, y;
    std::string text;
};

std::string blank(int n) {
    return std::string(n, ' ');
}

std::vector<ExpectedRun> runsOf(const DispValue& d) {
    std::vector<ExpectedRun> r;
    for (const TextRun& t : d.runs) r.push_back({t.x, t.y, t.text.toStdString()});
    return r;
}

std::string describe(const std::vector<ExpectedRun>& runs) {
    std::string s;
    for (const ExpectedRun& r : runs)
        s += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + ")\"" + r.text + "\" ";
    return s;
}
}  // namespace

TEST(DispValueText, EveryFieldItsPositionBlankAndText) {
    const struct {
        const char* what;
        int val;
        std::function<void(RadioState&)> set;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        {"filter", 1, [](RadioState& s) { s.bpf = 3; }, {{62, 35, blank(21)}, {62, 35, " 2.4kHz"}}},
        {"last filter", 1, [](RadioState& s) { s.bpf = 13; }, {{62, 35, blank(21)}, {62, 35, " FM 15kHz"}}},
        {"filter without a row", 1, [](RadioState& s) { s.bpf = 14; }, {}},
        {"if shift none",
         2,
         [](RadioState& s) { s.ifshift = 128; },
         {{62, 50, blank(18)}, {62, 50, " 0Hz "}}},
        {"if shift lowest",
         2,
         [](RadioState& s) { s.ifshift = 0; },
         {{62, 50, blank(18)}, {62, 50, " -1280Hz "}}},
        {"if shift highest",
         2,
         [](RadioState& s) { s.ifshift = 255; },
         {{62, 50, blank(18)}, {62, 50, " +1270Hz "}}},
        {"notch off, medium",
         3,
         [](RadioState& s) {
             s.notch = 0;
             s.notch_width = 1;
         },
         {{62, 65, blank(20)}, {62, 65, " Off   Med "}}},
        {"notch lowest, wide",
         3,
         [](RadioState& s) {
             s.notch = 1;
             s.notch_width = 0;
         },
         {{62, 65, blank(20)}, {62, 65, " 210  Wide "}}},
        {"notch highest, narrow",
         3,
         [](RadioState& s) {
             s.notch = 255;
             s.notch_width = 2;
         },
         {{62, 65, blank(20)}, {62, 65, " 2750 Nar "}}},
        {"automatic notch",
         3,
         [](RadioState& s) {
             s.auto_notch = 1;
             s.notch = 40;
         },
         {{62, 65, blank(20)}, {62, 65, " Automatic"}}},
        {"power", 4, [](RadioState& s) { s.pwr_out = 5; }, {{62, 80, blank(12)}, {62, 80, " 5W "}}},
        {"tuner on", 10, [](RadioState& s) { s.ant_tun = 1; }, {{182, 50, " On  "}}},
        {"tuner off", 10, [](RadioState& s) { s.ant_tun = 0; }, {{182, 50, " Off"}}},
        {"agc slowest", 12, [](RadioState& s) { s.agc = 255; }, {{182, 65, " 1.049s "}}},
        {"agc fastest", 12, [](RadioState& s) { s.agc = 2; }, {{182, 65, " 0.004s "}}},
        {"attenuator, pre-amp off",
         13,
         [](RadioState& s) {
             s.att = 1;
             s.pre_amp = 0;
         },
         {{261, 35, "On "}, {325, 35, "Off"}}},
        {"the same pair for the pre-amp",
         27,
         [](RadioState& s) {
             s.att = 0;
             s.pre_amp = 1;
         },
         {{261, 35, "Off"}, {325, 35, "On "}}},
        {"level squelch", 14, [](RadioState& s) { s.squelch = 0; }, {{280, 50, "Level Sens"}}},
        {"syllabic squelch", 14, [](RadioState& s) { s.squelch = 1; }, {{280, 50, "Syllabic      "}}},
        {"cw offset", 20, [](RadioState& s) { s.cw_off = 300; }, {{280, 65, "CW 300Hz  "}}},
        {"cw offset without a row", 20, [](RadioState& s) { s.cw_off = 350; }, {}},
        {"tx eq flat at +5",
         22,
         [](RadioState& s) { s.tx_eq = 133; },
         {{182, 80, blank(12)}, {182, 80, " Flat "}}},
        {"tx eq treble at +6",
         22,
         [](RadioState& s) { s.tx_eq = 134; },
         {{182, 80, blank(12)}, {182, 80, " Treble "}}},
        {"tx eq bass at -6",
         22,
         [](RadioState& s) { s.tx_eq = 122; },
         {{182, 80, blank(12)}, {182, 80, " Bass "}}},
        {"lock",
         23,
         [](RadioState& s) {
             s.lockit = 1;
             s.demo = 1;
         },
         {{305, 15, " LOCK "}}},
        {"demo", 24, [](RadioState& s) { s.demo = 1; }, {{305, 15, " DEMO "}}},
        {"neither lock nor demo", 24, [](RadioState&) {}, {{305, 15, blank(14)}}},
        {"call sign", 25, [](RadioState& s) { qstrcpy(s.call_sign, "ZT9ABC"); }, {{17, 15, " ZT9ABC "}}},
        {"no function key", 26, [](RadioState& s) { s.Fkey = 0; }, {{232, 15, blank(24)}}},
        {"function key",
         26,
         [](RadioState& s) { s.Fkey = 8; },
         {{232, 15, blank(24)}, {232, 15, " F8 Recall "}}},
        {"ctrl function key",
         26,
         [](RadioState& s) { s.Fkey = 9; },
         {{232, 15, blank(24)}, {232, 15, " Ctrl+F1 Recall "}}},
        {"port A by table",
         30,
         [](RadioState& s) {
             s.antenna = 1;
             s.ant_override = 4;
         },
         {{182, 35, blank(14)}, {182, 35, " A (tbl)"}}},
        {"port B forced",
         30,
         [](RadioState& s) {
             s.antenna = 2;
             s.ant_override = 2;
         },
         {{182, 35, blank(14)}, {182, 35, " B (ovr)"}}},
        {"port AB",
         30,
         [](RadioState& s) {
             s.antenna = 3;
             s.ant_override = 4;
         },
         {{182, 35, blank(14)}, {182, 35, " AB (tbl)"}}},
        {"port BA",
         30,
         [](RadioState& s) {
             s.antenna = 0;
             s.ant_override = 1;
         },
         {{182, 35, blank(14)}, {182, 35, " BA (ovr)"}}},
        {"rit off", 32, [](RadioState& s) { s.rit = 0; }, {{297, 80, blank(12)}, {277, 80, " Off "}}},
        {"rit down",
         32,
         [](RadioState& s) { s.rit = -500; },
         {{297, 80, blank(12)}, {277, 80, " -0.50kHz "}}},
        {"rit up", 32, [](RadioState& s) { s.rit = 9900; }, {{297, 80, blank(12)}, {277, 80, " +9.90kHz "}}},
        {"mic gain has no field", 5, [](RadioState&) {}, {}},
        {"index 21", 21, [](RadioState&) {}, {}},
        {"index 0", 0, [](RadioState&) {}, {}},
        {"index 35", 35, [](RadioState&) {}, {}},
    };
    for (const auto& c : cases) {
        RadioState s;
        c.set(s);
        const std::vector<ExpectedRun> got = runsOf(dispValue(c.val, s, false, false));
        EXPECT_EQ(describe(got), describe(c.runs)) << c.what;
    }
}

TEST(DispValueText, FunctionKeyStatusFollowsShiftAtDrawingTime) {
    RadioState s;
    s.Fkey = 9;
    EXPECT_EQ(dispValue(26, s, true, false).runs.back().text, " Ctrl+F1 Save ");
    EXPECT_EQ(dispValue(26, s, false, false).runs.back().text, " Ctrl+F1 Recall ");
    s.Fkey = 1;
    EXPECT_EQ(dispValue(26, s, true, false).runs.back().text, " F1 Save ");
}

TEST(DispValueText, ColourExceptions) {
    RadioState s;
    s.ant_tun = 1;
    EXPECT_EQ(dispValue(10, s, false, false).runs[0].textColour, LtYellow);
    s.ant_tun = 0;
    EXPECT_FALSE(dispValue(10, s, false, false).runs[0].textColour.has_value());

    // The pre-amp's "Off" is green even when the attenuator is drawn highlighted.
    s.att = 0;
    s.pre_amp = 0;
    DispValue pair = dispValue(13, s, false, false);
    EXPECT_FALSE(pair.runs[0].textColour.has_value());
    EXPECT_EQ(pair.runs[1].textColour, LtGreen);
    s.att = 1;
    s.pre_amp = 1;
    pair = dispValue(27, s, false, false);
    EXPECT_EQ(pair.runs[0].textColour, LtYellow);
    EXPECT_EQ(pair.runs[1].textColour, LtYellow);

    s.auto_notch = 1;
    EXPECT_EQ(dispValue(3, s, false, false).runs.back().textColour, LtYellow);
    EXPECT_FALSE(dispValue(3, s, false, true).runs.back().textColour.has_value());

    s.lockit = 1;
    const TextRun lock = dispValue(23, s, false, false).runs[0];
    EXPECT_EQ(lock.textColour, LtBlue);
    EXPECT_EQ(lock.background, LtGray);
    s.lockit = 0;
    EXPECT_EQ(dispValue(24, s, false, false).runs[0].background, Black);

    const DispValue call = dispValue(25, s, false, false);
    ASSERT_TRUE(call.blackFill.has_value());
    EXPECT_EQ(call.blackFill->left, 16);
    EXPECT_EQ(call.blackFill->top, 14);
    EXPECT_EQ(call.blackFill->right, 132);
    EXPECT_EQ(call.blackFill->bottom, 32);
    EXPECT_EQ(call.runs[0].textColour, LtRed);
    EXPECT_EQ(call.runs[0].background, LtYellow);
    EXPECT_EQ(call.runs[0].font, 4);

    s.Fkey = 2;
    const DispValue fkey = dispValue(26, s, false, false);
    EXPECT_EQ(fkey.runs[0].background, Black);
    EXPECT_EQ(fkey.runs[1].textColour, LtBlue);
    EXPECT_EQ(fkey.runs[1].background, LtGray);
}

TEST(DispValueColours, InactiveBeatsHighlight) {
    const struct {
        bool inactive;
        int highlight;
        QColor text, background;
    } cases[] = {{false, 0, LtGreen, Black}, {false, 3, LtGreen, Black}, {false, 1, White, LtBlue},
                 {false, 2, White, LtBlue},  {true, 0, LtGray, Black},   {true, 1, LtGray, Black}};
    for (const auto& c : cases) {
        const ValueColours v = valueColours(c.inactive, c.highlight);
        EXPECT_EQ(v.text, c.text) << c.inactive << " " << c.highlight;
        EXPECT_EQ(v.background, c.background) << c.inactive << " " << c.highlight;
    }
}

TEST(DispValueColours, InactiveOnlyInAmAndFmForLettersFlaggedSo) {
    const struct {
        int mode;
        int letter;
        bool inactive;
    } cases[] = {{AM, 'B', true},   {FM, 'I', true},  {AM, 'A', true},  {AM, 'n', true},
                 {USB, 'B', false}, {CW, 'I', false}, {AM, 'W', false}, {FM, 'j', false},
                 {AM, 0, false},    {AM, 'z', false}, {AM, 'x', false}};
    for (const auto& c : cases)
        EXPECT_EQ(inactiveInAmFm(c.mode, c.letter, kCommands), c.inactive) << c.mode << " " << char(c.letter);
}
