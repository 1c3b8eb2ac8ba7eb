// The mouse on the panel as the operator uses it: what a press at a point sends and changes,
// how drags and held digits keep the pointer on their control, and what the release records.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <cstdint>
#include <string>

#include "core/menu_table.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

namespace {
constexpr std::uint32_t kWordBits = 0x3FFFFFFF;  // the antenna code rides in the top two bits

class MousePanel : public PanelFixture {
protected:
    DFrame& d() {
        DFrame& f = connected();
        pf.dlg.shown.clear();
        return f;
    }
    // A new window without the files the previous one left at its exit.
    DFrame& fresh() {
        exitPanel();
        for (const char* name : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"})
            QFile::remove(QString::fromLatin1(name));
        return d();
    }
    // Each press as after a telemetry byte, which lets presses in again.
    void press(int x, int y) {
        g.cmd_cnt = 0;
        panel().EvLButtonDown(1, QPoint(x, y));
    }
    void move(int x, int y) { panel().EvMouseMove(1, QPoint(x, y)); }
    void release(int x, int y) { panel().EvLButtonUp(0, QPoint(x, y)); }
    void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    std::string letters() const { return pf.radio.letters(); }
    // The tuning word of the last frequency frame with this letter, or 0.
    std::uint32_t lastWord(char letter) const {
        std::uint32_t w = 0;
        for (const auto& f : pf.radio.frames)
            if (f.size() == 7 && f[1] == static_cast<std::uint8_t>(letter))
                w = ((static_cast<std::uint32_t>(f[2]) << 24) | (f[3] << 16) | (f[4] << 8) | f[5]) &
                    kWordBits;
        return w;
    }
    static std::uint32_t word(double hz) { return tuningWord(hz) & kWordBits; }
    int lastValue(char letter) const { return pf.radio.lastValue(letter); }
    // The pointer in the panel view's coordinates.
    QPoint pointer() { return panel().centralWidget()->mapFromGlobal(QCursor::pos()); }
    QWidget* view() { return panel().centralWidget(); }
    void buildMenu() { buildMainMenu(panel(), panel().menuBar()); }
    QMenu* bpfPopup() {
        for (QAction* top : panel().menuBar()->actions())
            if (top->menu() && top->text() == QStringLiteral("&Filters"))
                for (QAction* a : top->menu()->actions())
                    if (a->menu() && a->text() == QStringLiteral("&BPF")) return a->menu();
        return nullptr;
    }
};

class MouseDigits : public MousePanel {};
class MouseRepeat : public MousePanel {};
class MouseDrag : public MousePanel {};
class MouseButtons : public MousePanel {};
class MouseResetLabels : public MousePanel {};
class MouseSettings : public MousePanel {};
class MouseTables : public MousePanel {};
class MouseMeters : public MousePanel {};
class MouseRelease : public MousePanel {};
class MouseView : public MousePanel {};
}  // namespace

// ---- the frequency displays

TEST_F(MouseDigits, FirstPressOnlyFocusesTheSecondSteps) {
    DFrame& p = d();
    p.fClick = 0;
    p.digit = 1;
    click(236, 160);  // digit 4's column
    EXPECT_EQ(p.fClick, 3);
    EXPECT_EQ(p.digit, 4);
    EXPECT_EQ(lastWord('R'), 0u);
    EXPECT_EQ(p.freq_a, 14200000);

    click(236, 160);
    EXPECT_EQ(p.freq_a, 14201000);
    EXPECT_EQ(lastWord('R'), word(14201000));
}

TEST_F(MouseDigits, PressRightOfTheFirstColumnPicksDigitOneWithoutStepping) {
    DFrame& p = d();
    p.fClick = 3;
    p.digit = 4;
    click(295, 160);
    EXPECT_EQ(p.digit, 1);
    click(295, 160);  // the same digit again, but outside its column 276..292
    EXPECT_EQ(p.freq_a, 14200000);
    EXPECT_EQ(lastWord('R'), 0u);
    click(292, 160);
    EXPECT_EQ(p.freq_a, 14200001);
}

TEST_F(MouseDigits, UpperHalfStepsUpLowerHalfDown) {
    const struct {
        int y;
        bool transmit;
        i32 expected;
    } cases[] = {
        {165, false, 14201000}, {166, false, 14199000}, {235, true, 14201000}, {236, true, 14199000}};
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.vfo = vfo::Split;  // split: only the pressed display moves
        p.fClick = c.transmit ? 4 : 3;
        p.digit = 4;
        click(236, c.y);
        EXPECT_EQ(c.transmit ? p.freq_b : p.freq_a, c.expected) << c.y;
        EXPECT_EQ(c.transmit ? p.freq_a : p.freq_b, 14200000) << c.y;
        EXPECT_EQ(lastWord(c.transmit ? 'T' : 'R'), word(c.expected)) << c.y;
    }
}

TEST_F(MouseDigits, ARefusedStepReportsAndEndsTheHold) {
    DFrame& p = d();
    pf.radio.onFrame = ScriptedSerial::refuse("R");
    p.fClick = 3;
    p.digit = 4;
    press(236, 160);
    EXPECT_EQ(p.freq_a, 14200000);
    ASSERT_FALSE(pf.dlg.shown.empty());
    EXPECT_EQ(pf.dlg.shown.back().text, "Unable to command Receive Frequency.\nPlease check radio.");
    EXPECT_EQ(panel().fDrag, 0);
    EXPECT_FALSE(p.timerRunning(timer_id::AutoRepeat));
}

// ---- auto-repeat of a held digit

TEST_F(MouseRepeat, FirstRepeatAfter250ThenEvery25AtMostTwoStepsPerTelemetryByte) {
    DFrame& p = d();
    p.fClick = 3;
    p.digit = 4;
    const int start = p.hist_cur;
    press(236, 160);
    EXPECT_EQ(p.freq_a, 14201000);
    EXPECT_TRUE(p.timerRunning(timer_id::AutoRepeat));
    EXPECT_EQ(panel().freq_rate, 250);
    EXPECT_EQ(panel().up_dn, 1);
    EXPECT_EQ(panel().fDrag, 9);

    p.EvTimer(timer_id::AutoRepeat);  // the press counted once; the first repeat is the second step
    EXPECT_EQ(panel().freq_rate, 25);
    EXPECT_EQ(p.freq_a, 14202000);
    p.EvTimer(timer_id::AutoRepeat);  // a third step before the radio reported back is turned away
    EXPECT_EQ(p.freq_a, 14202000);
    g.cmd_cnt = 0;
    p.EvTimer(timer_id::AutoRepeat);
    p.EvTimer(timer_id::AutoRepeat);
    EXPECT_EQ(p.freq_a, 14204000);
    EXPECT_EQ(panel().freq_rate, 25);
    p.EvTimer(timer_id::AutoRepeat);  // turned away again, just before the release

    release(236, 160);
    EXPECT_FALSE(p.timerRunning(timer_id::AutoRepeat));
    EXPECT_EQ(panel().up_dn, 0);
    EXPECT_EQ(panel().fDrag, 0);
    EXPECT_EQ(p.hist_cur, start + 1);  // the held steps are one undo entry
    EXPECT_EQ(p.fhist[p.hist_cur][0], 14204000);
    EXPECT_EQ(p.fClick, 3);  // the display keeps the tuning focus
}

TEST_F(MouseRepeat, RepeatKeepsTheDigitFirstPressed) {
    DFrame& p = d();
    p.fClick = 3;
    p.digit = 1;
    press(290, 170);  // digit 1, downwards
    EXPECT_EQ(p.freq_a, 14199999);
    panel().mpt = {200, 170};  // a repeat replays the stored point; only the digit's column counts
    p.EvTimer(timer_id::AutoRepeat);
    EXPECT_EQ(p.digit, 1);
    EXPECT_EQ(p.freq_a, 14199999);  // 200 is outside digit 1's column
}

TEST_F(MouseRepeat, TimerStopsItselfOnceTheHoldEnded) {
    DFrame& p = d();
    p.fClick = 3;
    p.digit = 4;
    press(236, 160);
    panel().fDrag = 0;  // ended elsewhere (Esc)
    p.EvTimer(timer_id::AutoRepeat);
    EXPECT_FALSE(p.timerRunning(timer_id::AutoRepeat));
    EXPECT_EQ(panel().up_dn, 0);
    EXPECT_EQ(p.freq_a, 14201000);
}

// ---- drags: the pointer stays on the control

TEST_F(MouseDrag, LeavingTheControlPutsThePointerBackAndChangesNothing) {
    const struct {
        const char* what;
        QPoint pressAt, outside, inside;
        int drag;
    } cases[] = {
        {"upper bar", {192, 283}, {192, 263}, {220, 283}, 6},
        {"lower bar", {192, 323}, {192, 340}, {100, 316}, 7},
        {"volume", {335, 200}, {360, 200}, {335, 130}, 5},
        {"band bar", {200, 134}, {200, 141}, {250, 128}, 14},
        {"held digit", {236, 160}, {236, 166}, {240, 164}, 9},
    };
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.pot_0 = 2;  // IF shift above, power below
        p.pot_1 = 4;
        p.fClick = 3;
        p.digit = 4;
        press(c.pressAt.x(), c.pressAt.y());
        ASSERT_EQ(panel().fDrag, c.drag) << c.what;
        const RadioSetting before = p;
        const size_t frames = pf.radio.frames.size();
        if (c.drag != 9) {
            EXPECT_EQ(pointer(), c.pressAt) << c.what;
            EXPECT_EQ(QWidget::mouseGrabber(), view()) << c.what;
        }

        move(c.outside.x(), c.outside.y());
        EXPECT_EQ(pointer(), c.pressAt) << c.what;
        EXPECT_EQ(pf.radio.frames.size(), frames) << c.what;
        EXPECT_EQ(p.freq_a, before.freq_a) << c.what;
        EXPECT_EQ(p.ifshift, before.ifshift) << c.what;
        EXPECT_EQ(p.volume, before.volume) << c.what;

        move(c.inside.x(), c.inside.y());
        if (c.drag == 9) {
            EXPECT_EQ(pf.radio.frames.size(), frames) << c.what;  // a held digit only stays put
        } else {
            EXPECT_GT(pf.radio.frames.size(), frames) << c.what;
            move(c.outside.x(), c.outside.y());
            EXPECT_EQ(pointer(), c.inside) << c.what;  // back to the last accepted point
        }

        release(c.inside.x(), c.inside.y());
        EXPECT_EQ(panel().fDrag, 0) << c.what;
        EXPECT_EQ(p.fClick, 3) << c.what;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.what;
    }
}

TEST_F(MouseDrag, BarFollowsTheMouseAndTakesTheKeyboard) {
    DFrame& p = d();
    p.pot_0 = 2;
    p.select = keyfocus::None;
    press(192, 283);
    EXPECT_EQ(p.ifshift, 127);
    EXPECT_EQ(lastValue('I'), 0xFF);
    EXPECT_EQ(p.select, keyfocus::UpperBar);
    EXPECT_EQ(p.fClick, 6);
    move(340, 285);
    EXPECT_EQ(p.ifshift, 255);
    release(340, 285);
    EXPECT_EQ(p.select, keyfocus::UpperBar);
    EXPECT_EQ(p.fClick, 3);
}

TEST_F(MouseDrag, RefusedCommandsEndTheDrag) {
    const struct {
        const char* what;
        QPoint at;
        const char* refused;
        const char* message;  // null: the band bar ends without one
    } cases[] = {
        {"upper bar", {192, 283}, "I", "Unable to command IF Shift.\nPlease check radio."},
        {"volume", {335, 200}, "V", "Unable to command Volume level.\nPlease check radio."},
        {"band bar", {200, 134}, "R", nullptr},
    };
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.pot_0 = 2;
        pf.radio.onFrame = ScriptedSerial::refuse(c.refused);
        press(c.at.x(), c.at.y());
        EXPECT_EQ(panel().fDrag, 0) << c.what;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.what;
        if (c.message) {
            ASSERT_EQ(pf.dlg.shown.size(), 1u) << c.what;
            EXPECT_EQ(pf.dlg.shown[0].text, c.message) << c.what;
        } else {
            EXPECT_TRUE(pf.dlg.shown.empty()) << c.what;
        }
        EXPECT_EQ(p.ifshift, 128) << c.what;
        EXPECT_EQ(p.volume, 128) << c.what;
        EXPECT_EQ(p.freq_a, 14200000) << c.what;
    }
}

TEST_F(MouseDrag, NotchDepthAndNoiseReductionLevelBarsRefuseWhileInactive) {
    const struct {
        int param, noise_red, auto_notch;
        const char* message;  // null: the press drags the bar
    } cases[] = {
        {34, 1, 1, "Automatic notch depth is inactive when\nnoise reduction is on or auto notch is off."},
        {34, 0, 0, "Automatic notch depth is inactive when\nnoise reduction is on or auto notch is off."},
        {34, 0, 1, nullptr},
        {29, 0, 1, "Noise reduction level is inactive when\nnoise reduction is off and auto notch is on."},
        {29, 1, 1, nullptr},
        {29, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.pot_0 = c.param;
        p.noise_red = c.noise_red;
        p.auto_notch = c.auto_notch;
        press(192, 283);
        if (c.message) {
            ASSERT_EQ(pf.dlg.shown.size(), 1u) << c.param;
            EXPECT_EQ(pf.dlg.shown[0].text, c.message) << c.param;
            EXPECT_EQ(lastValue('o'), -1) << c.param;
            EXPECT_EQ(panel().fDrag, 0) << c.param;
        } else {
            EXPECT_TRUE(pf.dlg.shown.empty()) << c.param;
            EXPECT_EQ(lastValue('o'), 127) << c.param;
            EXPECT_EQ(panel().fDrag, 6) << c.param;
        }
        release(192, 283);
    }
}

TEST_F(MouseDrag, BandBarTakesTheTuningFocusForTheReceiveFrequency) {
    DFrame& p = d();
    p.fClick = 4;
    press(222, 134);  // 12000..14999 kHz segment
    EXPECT_EQ(p.freq_a, 13490000);
    EXPECT_EQ(p.fClick, 14);
    release(222, 134);
    EXPECT_EQ(p.fClick, 3);
}

// ---- the buttons and other single presses

TEST_F(MouseButtons, ModeButtonRightHalfStepsOnLeftHalfBack) {
    const struct { int x, mode; } cases[] = {{71, LSB}, {70, FM}, {104, LSB}, {35, FM}};
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.mode = USB;
        click(c.x, 160);
        EXPECT_EQ(p.mode, c.mode) << c.x;
        EXPECT_EQ(lastValue('M'), c.mode) << c.x;
        EXPECT_EQ(p.select, keyfocus::Mode) << c.x;
    }
}

TEST_F(MouseButtons, VolumeMinSilencesUnlessAlreadySilent) {
    DFrame& p = d();
    p.volume = 100;
    click(335, 260);
    EXPECT_EQ(p.volume, 0);
    EXPECT_EQ(lastValue('V'), 0);
    pf.radio.clearRecord();
    click(335, 260);
    EXPECT_EQ(letters(), "");
}

TEST_F(MouseButtons, ClockSwitchesBetweenLocalTimeAndUtc) {
    DFrame& p = d();
    const int utc = p.utc_flag;
    click(400, 20);
    EXPECT_EQ(p.utc_flag, 1 - utc);
    click(400, 20);
    EXPECT_EQ(p.utc_flag, utc);
}

TEST_F(MouseButtons, TuneButtonStartsTuningAndGivesTheFocusBack) {
    DFrame& p = d();
    p.fClick = 4;
    press(400, 330);
    EXPECT_EQ(p.fClick, 13);
    EXPECT_EQ(p.select, keyfocus::Tune);
    EXPECT_EQ(lastValue('U'), 2);
    release(400, 330);
    EXPECT_EQ(p.fClick, 4);
}

TEST_F(MouseButtons, LockedPanelAndAThirdPressAreIgnored) {
    DFrame& p = d();
    p.mode = USB;
    p.lockit = 1;
    click(80, 160);
    p.lockit = 0;
    g.cmd_cnt = 2;
    p.EvLButtonDown(1, QPoint(80, 160));
    EXPECT_EQ(p.mode, USB);
    EXPECT_EQ(letters(), "");
}

// ---- the reset labels under the bars

TEST_F(MouseResetLabels, NotchOffLabelWorksOnlyForTheFocusedNotchBar) {
    const struct {
        int select, pot_0, pot_1;
        QPoint at;
        bool resets;
    } cases[] = {
        {4, 5, 3, {20, 320}, true},   // the lower bar has the keyboard and shows the notch
        {3, 5, 3, {20, 320}, false},  // another bar has it
        {4, 3, 5, {20, 320}, false},  // the lower bar shows something else
        {3, 3, 5, {20, 280}, true},  {0, 3, 3, {20, 280}, false},
    };
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.select = c.select;
        p.pot_0 = c.pot_0;
        p.pot_1 = c.pot_1;
        p.notch = 100;
        click(c.at.x(), c.at.y());
        EXPECT_EQ(p.notch, c.resets ? 0 : 100) << c.select << " " << c.pot_1;
        EXPECT_EQ(lastValue('n'), c.resets ? 0 : -1) << c.select << " " << c.pot_1;
    }
}

TEST_F(MouseResetLabels, RitTitleClearsTheRitAndGivesTheReceiveDisplayTheFocus) {
    DFrame& p = d();
    p.select = keyfocus::UpperBar;
    p.pot_0 = 32;
    p.rit = 500;
    p.fClick = 4;
    const int start = p.hist_cur;
    click(190, 300);
    EXPECT_EQ(p.rit, 0);
    EXPECT_EQ(p.fClick, 3);
    EXPECT_EQ(p.hist_cur, start + 1);
}

// ---- the Current Settings values

TEST_F(MouseSettings, BetweenTheColumnsNothingHappens) {
    DFrame& p = d();
    const RadioSetting before = p;
    const int start = p.hist_cur;
    click(140, 40);
    click(300, 40);  // between the attenuator and the pre-amplifier
    EXPECT_EQ(letters(), "");
    EXPECT_TRUE(pf.dlg.shown.empty());
    EXPECT_EQ(p.att, before.att);
    EXPECT_EQ(p.pre_amp, before.pre_amp);
    EXPECT_EQ(p.hist_cur, start);
}

TEST_F(MouseSettings, SwitchesToggleAndLevelsGoOnABar) {
    const struct {
        const char* what;
        QPoint at;
        char letter;
        int value;     // the value sent, or -1 for none
        int barParam;  // the parameter a bar then shows, or 0
    } cases[] = {
        {"IF shift", {100, 55}, 'I', -1, 2},    {"Tx eq", {200, 85}, 'E', -1, 22},
        {"AGC", {200, 70}, 'A', -1, 12},        {"RIT", {300, 85}, 'j', -1, 32},
        {"notch", {100, 70}, 'N', 3, 34},       {"ant tuner", {200, 55}, 'U', 1, 0},
        {"attenuator", {270, 40}, 'G', 1, 0},   {"pre-amp", {330, 40}, 'p', 1, 0},
        {"squelch type", {300, 55}, 'Q', 1, 0},
    };
    for (const auto& c : cases) {
        DFrame& p = fresh();
        p.pot_0 = 4;
        p.pot_1 = 5;
        click(c.at.x(), c.at.y());
        EXPECT_EQ(lastValue(c.letter), c.value) << c.what;
        if (c.barParam) {
            EXPECT_TRUE(p.pot_0 == c.barParam || p.pot_1 == c.barParam) << c.what;
        }
    }
}

TEST_F(MouseSettings, AntennaPortAndCwOffsetStepThroughTheirChoices) {
    DFrame& p = d();
    p.ant_override = 4;
    const int ports[] = {1, 2, 3, 4, 1};
    for (const int port : ports) {
        click(200, 40);
        EXPECT_EQ(p.ant_override, port);
    }

    const struct { int from, to; } offsets[] = {{800, 300}, {300, 400}, {700, 800}, {350, 350}};
    for (const auto& o : offsets) {
        p.cw_off = o.from;
        click(300, 70);
        EXPECT_EQ(p.cw_off, o.to) << o.from;
    }
}

TEST_F(MouseSettings, FilterValueOpensTheBpfMenuAtTheTopOfTheWell) {
    DFrame& p = d();
    buildMenu();
    QMenu* bpf = bpfPopup();
    ASSERT_NE(bpf, nullptr);
    click(100, 40);
    EXPECT_TRUE(bpf->isVisible());
    EXPECT_EQ(bpf->pos(), view()->mapToGlobal(QPoint(130, 10)));
    bpf->hide();

    p.EvKeyDown(96, 1, 0);  // the keyboard's way to the same menu
    EXPECT_TRUE(bpf->isVisible());
    bpf->hide();
}

// ---- the channel and function-key tables

TEST_F(MouseTables, RowClickRecallsTheChannelBelowTheTitle) {
    DFrame& p = d();
    p.chan[0] = {0, 7050000, 7050000, LSB, 249, 3};
    p.fClick = 11;
    p.scroll_top = 97;  // row 3 wraps to channel 0

    click(100, 20);  // the title rows
    EXPECT_EQ(p.fClick, 11);
    EXPECT_EQ(letters(), "");

    const int start = p.hist_cur;
    click(100, 82);
    EXPECT_EQ(p.channel, 0);
    EXPECT_EQ(p.freq_a, 7050000);
    EXPECT_EQ(p.fClick, 3);
    EXPECT_EQ(p.listen, 2);
    EXPECT_EQ(lastWord('R'), word(7050000));
    EXPECT_EQ(pf.radio.frames.back()[1], 'R');
    EXPECT_EQ(p.hist_cur, start + 1);
}

TEST_F(MouseTables, RowClickRecallsTheFunctionKeyMemory) {
    DFrame& p = d();
    p.fdata[15][0] = p.fdata[15][1] = 7100000;
    p.fdata[0][0] = p.fdata[0][1] = 3600000;
    p.fClick = 15;
    p.scroll_top = 14;
    click(100, 50);  // row 1: memory 15
    EXPECT_EQ(p.freq_a, 7100000);
    EXPECT_EQ(p.fClick, 3);
    p.fClick = 15;
    p.scroll_top = 14;
    click(100, 70);  // row 2 wraps to memory 0
    EXPECT_EQ(p.freq_a, 3600000);
    EXPECT_EQ(lastWord('R'), word(3600000));
}

TEST_F(MouseTables, PressOutsideTheTablePutsItAwayAndActs) {
    DFrame& p = d();
    p.fClick = 11;
    p.mode = USB;
    click(80, 160);
    EXPECT_NE(p.fClick, 11);
    EXPECT_EQ(p.mode, LSB);
}

// ---- the meter scales

TEST_F(MouseMeters, ScaleClicksStepTheMeterChoice) {
    DFrame& p = d();
    const int rx[] = {2, 3, 1};
    for (const int next : rx) {
        click(400, 80);
        EXPECT_EQ(p.meter_rx, next);
    }
    const struct {
        int x, from, to;
    } tx[] = {{470, 6, 5}, {486, 5, 6}, {487, 6, 10}, {500, 10, 6}, {500, 5, 9}, {460, 9, 10}};
    for (const auto& c : tx) {
        p.meter_tx = c.from;
        click(c.x, 80);
        EXPECT_EQ(p.meter_tx, c.to) << c.x << " from " << c.from;
    }
}

// ---- the release

TEST_F(MouseRelease, RecordsAnUndoEntryOnlyAfterAChange) {
    DFrame& p = d();
    p.fClick = 0;
    const int start = p.hist_cur;
    click(236, 160);  // only focuses
    click(400, 20);   // the clock
    click(400, 80);   // a meter scale
    EXPECT_EQ(p.hist_cur, start);
    click(80, 160);  // the mode
    EXPECT_EQ(p.hist_cur, start + 1);
    EXPECT_EQ(p.hist[p.hist_cur][0], LSB);
    release(80, 160);  // a second release of the same press records nothing more
    EXPECT_EQ(p.hist_cur, start + 1);
}

TEST_F(MouseRelease, RetryOnTheTransmitRefusalReplaysTheReleaseThroughTimer6) {
    DFrame& p = d();
    p.vfo = vfo::Split;
    p.fClick = 4;
    p.digit = 4;
    p.Rx_Tx = 1;
    pf.dlg.answers = {Answer::Retry};
    pf.dlg.whileShown = [&p] { p.Rx_Tx = 0; };  // the radio went back to receive meanwhile
    const int start = p.hist_cur;
    press(236, 230);  // the box swallowed the button's release
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to change this parameter\nwhile the radio is transmitting.");
    EXPECT_EQ(p.freq_b, 14201000);
    EXPECT_EQ(p.retry, 1);
    EXPECT_EQ(panel().fDrag, 9);

    p.EvTimer(timer_id::Blink);
    EXPECT_EQ(p.retry, 0);
    EXPECT_EQ(panel().fDrag, 0);
    EXPECT_EQ(panel().up_dn, 0);
    EXPECT_FALSE(p.timerRunning(timer_id::AutoRepeat));
    EXPECT_EQ(p.hist_cur, start + 1);
    EXPECT_EQ(p.fhist[p.hist_cur][1], 14201000);
}

// ---- the client area's mouse events

TEST_F(MouseView, LeftButtonEventsReachTheHandlers) {
    DFrame& p = d();
    p.pot_0 = 2;
    auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(view()->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view(), &e);
    };
    const int utc = p.utc_flag;
    send(QEvent::MouseButtonPress, {400, 20}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(p.utc_flag, utc);

    send(QEvent::MouseButtonPress, {192, 283}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(panel().fDrag, 6);
    send(QEvent::MouseMove, {340, 283}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(p.ifshift, 255);
    send(QEvent::MouseButtonRelease, {340, 283}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(panel().fDrag, 0);
}

TEST_F(MouseView, HomeKeyPutsThePointerOnTheReceiveDisplay) {
    DFrame& p = d();
    p.EvKeyDown(36, 1, 0);
    EXPECT_EQ(pointer(), QPoint(300, 185));
}
