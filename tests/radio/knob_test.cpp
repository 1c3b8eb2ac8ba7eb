// The tuning knob: its reports decoded, and turned into arrow presses that tune as the keys do.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "radio/rules/frames.h"
#include "radio/rules/knob_report.h"
#include "support/panel_fixture.h"

namespace {
class Knob : public PanelFixture {
protected:
    DFrame& d() {
        DFrame& f = connected();
        f.knob_port = 2;
        f.Set_knob_com();
        return f;
    }
    // The two bytes of a report of this motion.
    void report(int motion) {
        const int m = motion & 0xFF;
        pf.knob.queue(0x40 | (m >> 6));
        pf.knob.queue(m & 0x3F);
    }
    void poll() { panel().Get_knob(); }
    void telemetryByte() { g.cmd_cnt = 0; }
    std::vector<long> tuned() const { return pf.radio.frequencies('R'); }
};
}  // namespace

TEST(KnobReport, MotionIsTwosComplementOverBothBytes) {
    const struct {
        int b1, b2, motion;
    } cases[] = {
        {0x40, 0x01, 1},   {0x40, 0x05, 5},    {0x41, 0x3F, 127}, {0x43, 0x3F, -1},
        {0x43, 0x01, -63}, {0x42, 0x01, -127}, {0x41, 0x00, 64},  {0x7C, 0x02, 2},  // unused bits ignored
    };
    for (const auto& c : cases) EXPECT_EQ(knobMotion(c.b1, c.b2), c.motion) << c.b1 << " " << c.b2;
}

TEST(KnobReport, WhatStartsAReportAndWhatBreaksIt) {
    EXPECT_TRUE(knobReportStarts(0x40));
    EXPECT_TRUE(knobReportStarts(0x43));
    EXPECT_FALSE(knobReportStarts(0x3F));
    EXPECT_FALSE(knobReportStarts(-1));  // nothing read
    EXPECT_FALSE(knobSecondByteValid(0));
    EXPECT_TRUE(knobSecondByteValid(1));
    EXPECT_TRUE(knobSecondByteValid(64));
    EXPECT_FALSE(knobSecondByteValid(65));
    EXPECT_FALSE(knobSecondByteValid(0xC0));  // negative as a signed byte
}

TEST(KnobReport, AtMostTwoPressesOfTheArrowOfItsDirection) {
    const struct {
        int motion;
        unsigned key;
        int rotation, presses;
    } cases[] = {{1, 38, 9, 1}, {5, 38, 9, 2}, {-1, 40, 10, 1}, {-128, 40, 10, 2}, {0, 38, 9, 0}};
    for (const auto& c : cases) {
        const KnobTurn t = knobTurn(c.motion);
        EXPECT_EQ(t.key, c.key) << c.motion;
        EXPECT_EQ(t.rotation, c.rotation) << c.motion;
        EXPECT_EQ(t.presses, c.presses) << c.motion;
    }
}

TEST_F(Knob, ReversingReleasesTheOldArrowFirst) {
    DFrame& p = d();
    const int hist = p.hist_cur;
    report(1);
    poll();
    EXPECT_EQ(panel().last_key_dn, 38);
    EXPECT_EQ(panel().knob_rotation, 9);
    EXPECT_EQ(p.hist_cur, hist);  // still held

    telemetryByte();
    report(-1);
    poll();
    EXPECT_EQ(p.hist_cur, hist + 1);  // the up arrow's release recorded the step
    EXPECT_EQ(panel().last_key_dn, 40);
    EXPECT_EQ(panel().knob_rotation, 10);
    EXPECT_EQ(panel().arrowkey, 1);
    EXPECT_EQ(tuned(), (std::vector<long>{14201000, 14200000}));
}

TEST_F(Knob, OneStepPerTelemetryByteHoweverFastItTurns) {
    d();
    telemetryByte();
    report(5);
    poll();
    EXPECT_EQ(tuned(), std::vector<long>{14201000});
    report(3);  // before the next telemetry byte
    poll();
    EXPECT_EQ(tuned(), std::vector<long>{14201000});
    telemetryByte();
    report(3);
    poll();
    EXPECT_EQ(tuned(), (std::vector<long>{14201000, 14202000}));
}

TEST_F(Knob, AReportOverATableTunesInsteadOfMovingTheCursor) {
    DFrame& p = d();
    p.fClick = 11;
    report(-2);
    poll();
    EXPECT_EQ(p.fClick, 3);
    EXPECT_EQ(p.scroll_pos, 0);
    EXPECT_EQ(tuned(), std::vector<long>{14199000});
}

TEST_F(Knob, StillKnobReleasesItsArrowAfter3000Polls) {
    DFrame& p = d();
    report(-1);
    poll();
    const int hist = p.hist_cur;
    for (int i = 0; i < 2999; ++i) poll();
    EXPECT_EQ(panel().knob_rotation, 10);
    EXPECT_EQ(panel().arrowkey, 1);
    poll();
    EXPECT_EQ(panel().knob_rotation, 0);
    EXPECT_EQ(panel().arrowkey, 0);
    EXPECT_EQ(p.hist_cur, hist + 1);
    poll();  // and only once
    EXPECT_EQ(p.hist_cur, hist + 1);
}

TEST_F(Knob, BrokenOrUnfinishedReportsAreDropped) {
    DFrame& p = d();
    pf.knob.queue(0x40);
    pf.knob.queue(0x00);  // motion bits all zero: out of range
    poll();
    pf.knob.queue(0x41);  // the second byte never comes
    poll();
    EXPECT_EQ(panel().knob_rotation, 0);
    EXPECT_EQ(panel().last_key_dn, 0);
    EXPECT_EQ(panel().knob_damping, 0);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(p.freq_a, 14200000);
}

TEST_F(Knob, AClosedPortYieldsNothing) {
    DFrame& p = d();
    pf.knob.close();
    report(1);
    poll();
    EXPECT_EQ(panel().knob_rotation, 0);
    EXPECT_EQ(p.freq_a, 14200000);
}
