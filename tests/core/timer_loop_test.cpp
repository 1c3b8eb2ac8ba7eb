// The telemetry tick against a scripted radio: the watchdog, the re-initialisation and the
// decoding of each byte range.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/rules/telemetry.h"
#include "radio/rules/logbook_interface_file.h"
#include "support/panel_fixture.h"

namespace {
constexpr const char* kWholeSetting = "MRtFnNGWmsVYyqSDwKQaPHUCcEpLeOoAgjflhMBIX";

class TimerLoop : public PanelFixture {
protected:
    DFrame& p() { return connected(2); }
    void tick(int byte = -1) {
        if (byte >= 0) pf.radio.queue(byte);
        panel().EvTimer(timer_id::Telemetry);
    }
    DFrame& online() {
        DFrame& d = p();
        tick(60);
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        return d;
    }
};
}  // namespace

TEST_F(TimerLoop, FortySilentTicksGoOffLineThirtyNineDoNot) {
    DFrame& d = online();
    d.Rx_Tx = 1;
    d.dbm = -20;
    for (int i = 0; i < 39; ++i) tick();
    EXPECT_GT(d.tlm_lock, 0);
    EXPECT_EQ(d.Rx_Tx, 1);
    tick();
    EXPECT_EQ(d.tlm_lock, 0);
    EXPECT_EQ(d.Rx_Tx, 0);
    EXPECT_EQ(d.dbm, -128);
    EXPECT_FLOAT_EQ(d.vswr, 1.0f);
    EXPECT_TRUE(d.timerRunning(timer_id::Reconnect)) << "the dialer is asked to reconnect 10 s later";
    EXPECT_EQ(d.snd_reconnect, 0);
    EXPECT_TRUE(pf.radio.written.empty()) << "the loss itself sends nothing";
}

TEST_F(TimerLoop, FirstByteSendsKeepAliveThenTheWholeSetting) {
    DFrame& d = p();
    pf.desk.running.push_back("Norwind Dialer Com2");
    d.snd_reconnect = 0;
    d.fClick = 4;
    tick(40);
    EXPECT_EQ(pf.radio.letters(), std::string("d") + kWholeSetting + "RF");
    EXPECT_EQ(d.tlm_lock, 40);
    EXPECT_EQ(d.fClick, 3);
    EXPECT_EQ(d.dbm, -40) << "the byte that brought the radio back is decoded";
    ASSERT_EQ(pf.desk.commands.size(), 1u);
    EXPECT_EQ(pf.desk.commands[0], std::make_pair(std::string("Norwind Dialer Com2"), 130));
    EXPECT_EQ(d.snd_reconnect, 1);
}

TEST_F(TimerLoop, ThirdFailedReinitialisationAsksTheDialerToReconnect) {
    DFrame& d = p();
    pf.desk.running.push_back("Norwind Dialer Com2");
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        tick(10);
        EXPECT_EQ(d.offline_cnt, attempt);
        EXPECT_EQ(d.tlm_lock, 40) << "not repeated until the radio falls silent again";
        tick(10);
        EXPECT_EQ(d.offline_cnt, attempt);
        for (int i = 0; i < 40; ++i) tick();
        ASSERT_EQ(d.tlm_lock, 0);
    }
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>(3, "Unable to command radio.\nPlease check radio."));
    ASSERT_EQ(pf.desk.commands.size(), 1u);
    EXPECT_EQ(pf.desk.commands[0].second, 110);
}

TEST_F(TimerLoop, DecodesEachRange) {
    DFrame& d = online();
    d.disp_temp = 2;
    tick(0);
    EXPECT_EQ(d.dbm, 0) << "a zero byte is the strongest signal, not silence";
    tick(127);
    EXPECT_EQ(d.dbm, -127);
    tick(128);
    EXPECT_EQ(d.squelch_busy, 1);
    tick(129);
    EXPECT_EQ(d.squelch_busy, 0);
    tick(135);
    EXPECT_EQ(d.Rx_Tx, 1);
    EXPECT_EQ(d.alc, 10);
    EXPECT_EQ(d.dbm, -128);
    tick(216);
    EXPECT_EQ(d.fault, 216);
    EXPECT_EQ(d.fault_cnt, 4);
    tick(218);
    tick(250);
    EXPECT_EQ(d.fault, 216) << "218, 219 and 250 to 253 mean nothing";
    tick(50);
    EXPECT_EQ(d.Rx_Tx, 0);
    EXPECT_EQ(d.alc, 0);
    EXPECT_EQ(d.dbm, -50);
}

TEST_F(TimerLoop, ForwardAndReflectedPowerGiveTheVswr) {
    DFrame& d = online();
    d.pwr_out = 100;
    tick(140);
    EXPECT_EQ(d.fwd_pwr, 0);
    EXPECT_FLOAT_EQ(d.vswr, 0.0f) << "under 5 W there is no reading";
    tick(189);
    EXPECT_EQ(d.fwd_pwr, 98);
    tick(214);
    EXPECT_EQ(d.ref_pwr, 48);
    EXPECT_NEAR(d.vswr, (1 + std::sqrt(0.48)) / (1 - std::sqrt(0.48)), 1e-4);
    EXPECT_FLOAT_EQ(vswrFrom(98, 100, 100), 199.0f) << "a full reflection reads 0.99";
}

TEST_F(TimerLoop, HeatSinkIsTheMeanOfTwentySamples) {
    DFrame& d = online();
    d.disp_temp = 0;
    for (int i = 0; i < 10; ++i) tick(249);
    EXPECT_FLOAT_EQ(d.heat_sink, 17.5f) << "with the display off temperature bytes change nothing";
    d.disp_temp = 2;
    for (int i = 0; i < 9; ++i) tick(249);  // (249 - 220) * 2.5 + 17.5 = 90 degrees
    EXPECT_FLOAT_EQ(d.heat_sink, 17.5f);
    tick(249);
    EXPECT_FLOAT_EQ(d.heat_sink, (10 * 90 + 10 * 17) / 20.0f) << "the buffer starts at 17";
    for (int i = 0; i < 10; ++i) tick(220);  // 17 degrees, in place of the starting 17s
    EXPECT_FLOAT_EQ(d.heat_sink, (10 * 90 + 10 * 17) / 20.0f);
    for (int i = 0; i < 10; ++i) tick(220);  // and now in place of the 90s
    EXPECT_FLOAT_EQ(d.heat_sink, 17.0f);
}

TEST_F(TimerLoop, DemonstrationModeDecodesNothingAndNeverGoesOnLine) {
    DFrame& d = p();
    d.demo = 1;
    d.globals().cmd_cnt = 2;
    tick(5);
    EXPECT_EQ(d.tlm_lock, 0);
    EXPECT_EQ(d.dbm, -128);
    EXPECT_EQ(d.globals().cmd_cnt, 0);
}

TEST_F(TimerLoop, KeepAliveEveryFifteenSecondsWhileOnLine) {
    DFrame& d = online();
    pf.clk.hundredths = (12 * 3600 + 14) * 100LL;  // 12:00:14
    d.EvTimer(timer_id::Housekeeping);
    EXPECT_EQ(pf.radio.letters(), "");
    pf.clk.hundredths = (12 * 3600 + 15) * 100LL;
    d.EvTimer(timer_id::Housekeeping);
    EXPECT_EQ(pf.radio.letters(), "d");
}

TEST_F(TimerLoop, OffLineHousekeepingClearsThePort) {
    DFrame& d = p();
    const int discards = pf.radio.discards;
    d.EvTimer(timer_id::Housekeeping);
    EXPECT_EQ(pf.radio.discards, discards + 1);
    EXPECT_EQ(pf.radio.clears, 1);
}

namespace {
// What a message box does while it is open: an event loop of its own that waits for events.
template <typename F>
void boxLoopUntil(F done, int ms) {
    QEventLoop box;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (done()) box.quit();
    });
    poll.start(10);
    QTimer::singleShot(ms, &box, &QEventLoop::quit);
    box.exec();
}
}  // namespace

// The once-a-second housekeeping opens a box when a partner's frequency request cannot be
// listened to; the clock, the keep-alive and the port reopening go on under it.
TEST_F(TimerLoop, HousekeepingGoesOnUnderABoxItOpened) {
    DFrame& d = online();
    d.CmSpLogIOn();
    ASSERT_EQ(d.logi, 1);
    pf.radio.onFrame = ScriptedSerial::refuse("F");
    ASSERT_TRUE(logiWrite32(d.logi_fd, kLogiReqFreqA, 7040000));
    d.tuning_step = 1;  // raised by 3 every second, up to 10
    int underTheBox = -1;
    pf.dlg.whileShown = [&] {
        if (underTheBox >= 0) return;  // a box under the box: answered at once
        underTheBox = d.tuning_step;
        boxLoopUntil([&] { return d.tuning_step >= 10; }, 3000);
        underTheBox = d.tuning_step;
    };
    d.SetTimer(timer_id::Housekeeping, 100);
    boxLoopUntil([&] { return underTheBox >= 0; }, 3000);
    d.KillTimer(timer_id::Housekeeping);
    ASSERT_GE(underTheBox, 0) << "the request's listening side is refused with a box";
    EXPECT_GE(underTheBox, 10) << "housekeeping ran on while the box was open";
}

TEST_F(TimerLoop, CalibrationVerdictRestoresTheParkedSetting) {
    DFrame& d = online();
    d.SaveData(kScratchSlot);
    d.cal = 1;
    d.lockit = 1;
    d.freq_a = 10000000;
    tick(40);
    EXPECT_EQ(d.cal, 1) << "other bytes are ignored during calibration";
    EXPECT_TRUE(pf.radio.written.empty());
    tick(255);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Calibration successful."});
    EXPECT_EQ(d.cal, 0);
    EXPECT_EQ(d.lockit, 0);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(pf.radio.letters().substr(0, 3), "MRt");
}

TEST_F(TimerLoop, WatchdogHoldsDuringCalibration) {
    DFrame& d = online();
    d.cal = 1;
    for (int i = 0; i < 100; ++i) tick();
    EXPECT_EQ(d.tlm_lock, 40);
}

TEST_F(TimerLoop, TelemetryClassificationTable) {
    const struct {
        int b;
        Telemetry kind;
        int level;
    } cases[] = {
        {0, Telemetry::Signal, 0},          {127, Telemetry::Signal, 127},  {128, Telemetry::SquelchOpen, 0},
        {129, Telemetry::SquelchClosed, 0}, {130, Telemetry::Alc, 0},       {139, Telemetry::Alc, 18},
        {140, Telemetry::Forward, 0},       {189, Telemetry::Forward, 98},  {190, Telemetry::Reflected, 0},
        {214, Telemetry::Reflected, 48},    {215, Telemetry::Fault, 0},     {217, Telemetry::Fault, 0},
        {219, Telemetry::None, 0},          {220, Telemetry::HeatSink, 17}, {221, Telemetry::HeatSink, 20},
        {249, Telemetry::HeatSink, 90},     {253, Telemetry::None, 0},      {255, Telemetry::None, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyTelemetry(c.b), c.kind) << c.b;
        EXPECT_EQ(telemetryLevel(c.b), c.level) << c.b;
    }
}

TEST_F(TimerLoop, EveryByteValueIsTakenWithoutHarm) {
    DFrame& d = online();
    d.disp_temp = 1;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) tick(b);
    EXPECT_EQ(d.tlm_lock, 40);
    EXPECT_GE(d.dbm, -128);
    EXPECT_LE(d.dbm, 0);
    EXPECT_GE(d.heat_sink, 17.0f);
    EXPECT_LE(d.heat_sink, 90.0f);
    EXPECT_TRUE(d.fault == 0 || (d.fault >= 215 && d.fault <= 217));
}

TEST_F(TimerLoop, UnderAFailureBoxLeftOpenTheLinkKeepsFailingWithoutAnotherBox) {
    p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    int depth = 0, deepest = 0;
    std::string underTheBox;
    pf.dlg.whileShown = [&] {
        deepest = std::max(deepest, ++depth);
        // The ticks go on under the box: the link falls silent and comes back, three times,
        // and is set up again each time.
        if (depth < 4) {
            pf.radio.clearRecord();
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < 41; ++i) tick();
                tick(10);
            }
            underTheBox = pf.radio.letters();
        }
        --depth;
    };
    tick(10);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(std::count(underTheBox.begin(), underTheBox.end(), 'd'), 3) << underTheBox;
    pf.dlg.whileShown = nullptr;
    for (int i = 0; i < 41; ++i) tick();
    tick(10);  // the box closed: the next failure is told again
    EXPECT_EQ(pf.dlg.shown.size(), 2u);
}

TEST_F(TimerLoop, TheTickGoesOnUnderItsOwnBoxWhateverElseWakesTheLoop) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    int underTheBox = -1;
    pf.dlg.whileShown = [&] {
        // A real box's event loop, woken far more often than the tick's period (the pointer
        // moving over it, a client's requests).
        QEventLoop loop;
        QTimer wake;
        wake.start(5);
        QTimer::singleShot(600, &loop, &QEventLoop::quit);
        loop.exec();
        underTheBox = d.tlm_lock;
    };
    d.SetTimer(timer_id::Telemetry, 50);
    pf.radio.queue(10);
    QElapsedTimer t;
    t.start();
    while (underTheBox < 0 && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    d.KillTimer(timer_id::Telemetry);
    ASSERT_GE(underTheBox, 0) << "no box";
    EXPECT_LE(underTheBox, 40 - 5) << "the silent line was not read under the box";
}
