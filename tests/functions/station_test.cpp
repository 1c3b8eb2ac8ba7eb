// The Special menu's station settings, modes and display preferences against the scripted
// dialogs, the fake clock and the panel surface.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "panel/colours.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
class StationCommands : public PanelFixture {
protected:
    void SetUp() override {
        d = &connected();
        pf.dlg.shown.clear();
    }
    void answer(std::initializer_list<const char*> texts) {
        for (const char* t : texts) pf.dlg.inputs.push_back(std::string(t));
    }
    std::size_t asked() const { return pf.dlg.prompts.size(); }
    QColor at(int x, int y) { return pixelAt(d->surface(), x, y); }
    long long hundredthsOf(int h, int m, int s, int c) { return ((h * 60LL + m) * 60 + s) * 100 + c; }

    DFrame* d = nullptr;
};
}  // namespace

TEST_F(StationCommands, UtcOffsetIsAskedAgainUntilInRangeAndCancelReappliesTheShownValue) {
    answer({"15", "-5.5"});
    d->CmSpUTC();
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(pf.dlg.prompts[0], "UTC Offset|Enter hours (-14.0(east) to 14.0(west)).");
    EXPECT_EQ(d->utc_hr, -5);
    EXPECT_EQ(d->utc_min, -30);
    EXPECT_EQ(d->refresh, 0) << "the date and time field was redrawn whole";

    // The dialog shows 2.0 for 2 h 20 min; Cancel applies what it showed.
    d->utc_hr = 2;
    d->utc_min = 20;
    d->CmSpUTC();
    EXPECT_EQ(d->utc_hr, 2);
    EXPECT_EQ(d->utc_min, 0);
}

TEST_F(StationCommands, UtcOffsetMovesTheShownTime) {
    pf.clk.hundredths = hundredthsOf(10, 20, 0, 0);
    d->utc_flag = 1;
    answer({"5.75"});
    d->CmSpUTC();
    EXPECT_EQ(d->chour, 16);
    EXPECT_EQ(d->cminute, 5);
}

TEST_F(StationCommands, TimeEntrySetsTheClockKeepingTheHundredths) {
    pf.clk.hundredths = hundredthsOf(10, 0, 0, 37);
    pf.clk.step = 0;  // no waits here: the clock can stand still
    answer({"24:00:00", "7:05:09"});
    d->CmSpTime();
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(pf.dlg.prompts[0], "Set PC Time|Enter time in hh:mm:ss");
    EXPECT_EQ(pf.clk.hundredths, hundredthsOf(7, 5, 9, 37));
    EXPECT_EQ(d->chour, 7);
    EXPECT_EQ(d->csecond, 9);
    EXPECT_TRUE(pf.dlg.shown.empty());

    d->CmSpTime();  // Cancel
    EXPECT_EQ(pf.clk.hundredths, hundredthsOf(7, 5, 9, 37));
}

TEST_F(StationCommands, DateEntrySetsTheCalendar) {
    answer({"13-01-99", "01-32-99", "02-30-99"});
    d->CmSpDate();
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(pf.dlg.prompts[0], "Set PC Date|Enter date in mm-dd-yy");
    EXPECT_EQ(pf.clk.today.year, 1999);
    EXPECT_EQ(pf.clk.today.month, 2);
    EXPECT_EQ(pf.clk.today.day, 30);

    answer({"01-01-95"});
    d->CmSpDate();
    EXPECT_EQ(pf.clk.today.year, 2095);
    EXPECT_EQ(d->cyear, 2095) << "the field shows the new date";
}

TEST_F(StationCommands, AClockTheSystemRefusesToSetIsReported) {
    pf.clk.refuseSetting = true;
    const CalendarDate before = pf.clk.today;
    answer({"12:00:00", "03-04-27"});
    d->CmSpTime();
    d->CmSpDate();
    EXPECT_EQ(pf.dlg.texts(),
              (std::vector<std::string>{"Unable to set the PC time.\nThe system did not allow the change.",
                                        "Unable to set the PC date.\nThe system did not allow the change."}));
    EXPECT_EQ(pf.clk.today.year, before.year);
    EXPECT_EQ(pf.clk.today.day, before.day);
    EXPECT_EQ(pf.dlg.shown[0].caption, d->title());
}

TEST_F(StationCommands, CallSignKeepsCapitalsAndDigitsAndZeroesTheRest) {
    std::memcpy(d->call_sign, "ABCDEFGHIJK", 12);
    answer({"x1-yz"});
    d->CmSpCallSign();
    EXPECT_EQ(pf.dlg.prompts[0], "Callsign|Enter callsign (max 11 alphanumerics)");
    const char expected[12] = {'X', '1', 'Y', 'Z'};
    EXPECT_EQ(std::memcmp(d->call_sign, expected, 12), 0);

    d->CmSpCallSign();  // Cancel
    EXPECT_STREQ(d->call_sign, "X1YZ");
}

TEST_F(StationCommands, PrinterPortOneToThree) {
    answer({"4", "0", "3"});
    d->CmSpPrtPort();
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(pf.dlg.prompts[0], "Parallel Port|Enter printer port (1, 2, or 3)");
    EXPECT_EQ(g.lpt_port, 3);
    d->CmSpPrtPort();  // Cancel
    EXPECT_EQ(g.lpt_port, 3);
}

TEST_F(StationCommands, DemonstrationModeAndLockShareTheStatusField) {
    const int x = 306, y = 20;  // inside the status text's leading blank
    d->PaintPanel();
    EXPECT_EQ(at(x, y), Black);

    d->CmSpDemoOn();
    EXPECT_EQ(d->demo, 1);
    EXPECT_EQ(at(x, y), LtGray) << "\" DEMO \"";

    // Locking ends demonstration mode and a running scan.
    d->scan = 3;
    d->SetTimer(timer_id::Scan, 1000);
    d->CmSpLockOn();
    EXPECT_EQ(d->demo, 0);
    EXPECT_EQ(d->lockit, 1);
    EXPECT_EQ(d->scan, 0);
    EXPECT_FALSE(d->timerRunning(timer_id::Scan));
    EXPECT_EQ(at(x, y), LtGray) << "\" LOCK \"";

    d->CmSpDemoOn();
    EXPECT_EQ(d->demo, 0) << "refused while locked";

    g.band_sweep = 1;
    d->CmSpLockOff();
    EXPECT_EQ(d->lockit, 1) << "the sweep holds the lock";
    g.band_sweep = 0;
    d->CmSpLockOff();
    EXPECT_EQ(d->lockit, 0);
    EXPECT_EQ(at(x, y), Black);
}

TEST_F(StationCommands, LeavingDemonstrationModeDropsAPendingByteAndReinitialises) {
    d->CmSpDemoOn();
    d->tlm_lock = 40;
    pf.radio.queue(77);
    pf.radio.queue(78);
    d->CmSpDemoOff();
    EXPECT_EQ(d->demo, 0);
    EXPECT_EQ(d->tlm_lock, 0) << "the next byte sends the whole setting";
    EXPECT_EQ(pf.radio.read(), -1);
}

TEST_F(StationCommands, CapsLockTuningShowsTheMarkAndHonoursTheLock) {
    pf.kbd.caps = true;
    const QRect mark = area(301, 156, 330, 176);
    d->CmSpCapsLockOn();
    EXPECT_EQ(d->caps_lock_tune, 1);
    EXPECT_GT(countOf(d->surface(), mark, LtBlue), 0);

    d->lockit = 1;
    d->CmSpCapsLockOff();
    EXPECT_EQ(d->caps_lock_tune, 1);
    d->lockit = 0;
    d->CmSpCapsLockOff();
    EXPECT_EQ(d->caps_lock_tune, 0);
    EXPECT_EQ(countOf(d->surface(), mark, LtBlue), 0);
}

TEST_F(StationCommands, TuningDigitColourRedrawsTheCursorCell) {
    d->digit = 4;
    const int x = 145 + 84 + 1, y = 149;  // inside the receive cursor's cell, above its digit
    const struct {
        std::function<void(DFrame&)> command;
        int colour;
        QColor cell;
    } cases[] = {{&DFrame::CmSpTunRevGreen, 2, LtGreen},
                 {&DFrame::CmSpTunNormGreen, 1, Black},
                 {&DFrame::CmSpTunRevYellow, 3, LtYellow}};
    for (const auto& c : cases) {
        c.command(*d);
        EXPECT_EQ(d->tune_color, c.colour);
        EXPECT_EQ(at(x, y), c.cell) << c.colour;
    }
    d->lockit = 1;
    d->CmSpTunRevGreen();
    EXPECT_EQ(d->tune_color, 3) << "refused while locked";
}

TEST_F(StationCommands, TemperatureUnitRedrawsTheFieldEvenWhileLocked) {
    d->lockit = 1;
    d->CmSpDspTmpOff();
    EXPECT_EQ(d->disp_temp, 0);
    EXPECT_EQ(at(96, 122), LtGray) << "the banner, no well";
    d->CmSpDspTmpFah();
    EXPECT_EQ(d->disp_temp, 1);
    EXPECT_EQ(at(96, 122), Black);
    d->CmSpDspTmpCel();
    EXPECT_EQ(d->disp_temp, 2);
}

TEST_F(StationCommands, FunctionKeyTableOpensUnlessAScanRuns) {
    d->scan = 1;
    d->CmSpFuncKey();
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Scanning must be stopped before\ndata can be recalled."});
    EXPECT_EQ(d->fClick, 3);

    d->scan = 0;
    d->scroll_pos = d->scroll_top = 7;
    d->select = 3;
    d->CmSpFuncKey();
    EXPECT_EQ(d->fClick, 15);
    EXPECT_EQ(d->select, 0);
    EXPECT_EQ(d->scroll_pos, 0);
    EXPECT_EQ(d->scroll_top, 0);
    EXPECT_EQ(d->scroll_bottom, 3);
    EXPECT_TRUE(pf.radio.frames.empty());
}
