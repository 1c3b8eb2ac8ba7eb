// A failing radio link, end to end: the panel's window on the real serial layer and clock, the
// radio simulator on a pseudo-terminal, the telemetry tick driven every 50 ms of real time and
// the housekeeping tick every second, as the window timers would.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/clock_system.h"
#include "platform/serial_posix.h"
#include "sim/pty_host.h"
#include "support/panel_fixture.h"
#include "support/sim_frames.h"

namespace {

constexpr int kTickMs = 50;
constexpr int kOfflineLimitMs = 2000;  // 40 silent ticks
// The longest a tick may keep the window: one re-initialisation against a radio that answers.
// One command against a silent radio waits out three windows of 0.2 s.
constexpr int kTickLimitMs = 3000;

class LinkFaults : public PanelFixture {
protected:
    ~LinkFaults() override { exitPanel(); }  // the window goes before the line it talks on

    // The radio port is a link in a folder of our own, like /dev/serial/by-id/…: pulling the
    // adapter removes it, plugging it back points it at the new node.
    std::string portLink() const { return links.path().toStdString() + "/radio"; }
    void plug(PtyHost& host) {
        QFile::remove(QString::fromStdString(portLink()));
        ASSERT_TRUE(
            QFile::link(QString::fromStdString(host.devicePath()), QString::fromStdString(portLink())));
    }
    void pull() { QFile::remove(QString::fromStdString(portLink())); }

    std::unique_ptr<PtyHost> startRadio(SimOptions o = {}) {
        auto host = std::make_unique<PtyHost>(o);
        EXPECT_TRUE(host->start());
        return host;
    }

    void connect(PtyHost& host) {
        plug(host);
        panel().demo = 0;
        connectedOn(line, clock, portLink());
    }

    bool online() { return panel().tlm_lock > 0; }

    // Runs the timers for at most `ms` of real time, until `done` holds; returns the time it
    // took, or -1. Every tick's duration is kept in longestTick.
    long runUntil(int ms, const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        long nextHousekeeping = 1000;
        long nextTick = 0;  // ticks keep to the clock: a late one is caught up, not lost
        while (t.elapsed() < ms) {
            nextTick += kTickMs;
            QElapsedTimer tick;
            tick.start();
            panel().EvTimer(timer_id::Telemetry);
            if (t.elapsed() >= nextHousekeeping) {
                panel().EvTimer(timer_id::Housekeeping);
                nextHousekeeping += 1000;
            }
            longestTick = std::max<long>(longestTick, tick.elapsed());
            if (done()) return t.elapsed();
            const long rest = nextTick - t.elapsed();
            if (rest > 0) QThread::msleep(rest);
        }
        return done() ? t.elapsed() : -1;
    }
    long runFor(int ms) {
        return runUntil(ms, [] { return false; });
    }

    QTemporaryDir links;
    PosixSerialDevice line;
    SystemClock clock;
    long longestTick = 0;
};

}  // namespace

TEST_F(LinkFaults, SilentFromTheStartStaysOffLineWithoutBlocking) {
    SimOptions o;
    o.silent = true;
    auto radio = startRadio(o);
    connect(*radio);
    EXPECT_EQ(runUntil(3000, [&] { return online(); }), -1) << "a radio that says nothing is never on line";
    EXPECT_EQ(panel().tlm_lock, 0);
    EXPECT_LT(longestTick, kTickLimitMs);
    EXPECT_TRUE(line.isOpen()) << "a silent radio is no reason to let go of the port";
    std::printf("[ figures  ] silent from the start: off line throughout, longest tick %ld ms\n",
                longestTick);
}

TEST_F(LinkFaults, SilentMidSessionGoesOffLineAndReinitialisesOnReturn) {
    auto radio = startRadio();
    connect(*radio);
    ASSERT_GE(runUntil(5000, [&] { return online(); }), 0)
        << "the radio's telemetry brings the panel on line";
    const std::set<char> firstSetting = radio->withSim([](RadioSim& s) { return lettersOf(s.frames()); });
    ASSERT_TRUE(firstSetting.count('R')) << "the frequency goes out on connection";

    radio->withSim([](RadioSim& s) { s.setSilent(true); });
    const long offline = runUntil(kOfflineLimitMs + 2000, [&] { return !online(); });
    ASSERT_GE(offline, 0) << "still on line with a silent radio";
    EXPECT_LE(offline, kOfflineLimitMs + 1000);
    EXPECT_EQ(panel().dbm, -128) << "the meters fall to rest off line";
    std::printf("[ figures  ] silent radio: off line after %ld ms\n", offline);

    runFor(1000);
    EXPECT_FALSE(online());
    radio->withSim([](RadioSim& s) {
        s.clearFrames();
        s.setSilent(false);
    });
    const long back = runUntil(5000, [&] { return online(); });
    ASSERT_GE(back, 0) << "the panel did not come back with the radio";
    const auto again = radio->withSim([](RadioSim& s) { return s.frames(); });
    const std::set<char> letters = lettersOf(again);
    for (char c : firstSetting) EXPECT_TRUE(letters.count(c)) << "not sent again on return: " << c;
    const bool frequencyAgain = std::any_of(
        again.begin(), again.end(), [](const RadioSim::Frame& f) { return f.frequency && f.letter == 'R'; });
    EXPECT_TRUE(frequencyAgain);
    EXPECT_LT(longestTick, kTickLimitMs);
    std::printf("[ figures  ] silent radio back: on line again after %ld ms, longest tick %ld ms\n", back,
                longestTick);
}

TEST_F(LinkFaults, RadioRefusingEverythingIsReportedAndNeverHangs) {
    SimOptions o;
    for (int c = 0; c < 128; ++c)
        if (RadioSim::knownLetter(static_cast<char>(c))) o.refuse += static_cast<char>(c);
    ASSERT_FALSE(o.refuse.empty());
    auto radio = startRadio(o);
    connect(*radio);
    runFor(3000);
    ASSERT_FALSE(pf.dlg.shown.empty()) << "the operator is told the setting did not go through";
    std::printf("[ figures  ] radio refusing everything: \"%s\" shown %zu times\n",
                pf.dlg.shown.front().text.c_str(), pf.dlg.shown.size());
    EXPECT_EQ(panel().Send_cmd('W', 50), 0) << "a refused command reports failure";
    EXPECT_LT(longestTick, kTickLimitMs);
}

TEST_F(LinkFaults, RandomBytesAreSurvivedAndTheLinkStillWorksAfterwards) {
    // ZT640_RANDOM_BYTES_SECONDS sets how long the radio streams noise (a minute by hand).
    const char* env = std::getenv("ZT640_RANDOM_BYTES_SECONDS");
    const int seconds = env ? std::max(1, std::atoi(env)) : 3;
    SimOptions o;
    o.garbage = true;
    auto radio = startRadio(o);
    connect(*radio);
    runFor(seconds * 1000);
    EXPECT_LT(longestTick, kTickLimitMs);
    EXPECT_GE(panel().dbm, -128);

    radio->withSim([](RadioSim& s) { s.setGarbage(false); });
    runFor(500);
    EXPECT_EQ(panel().Send_cmd('W', 50), 1) << "the line is in step again once the noise stops";
    EXPECT_TRUE(online());
    std::printf("[ figures  ] %d s of random bytes: longest tick %ld ms\n", seconds, longestTick);
}

TEST_F(LinkFaults, PulledAdapterGoesOffLineAndTheDeviceIsReopenedWhenBack) {
    auto radio = startRadio();
    connect(*radio);
    ASSERT_GE(runUntil(5000, [&] { return online(); }), 0);

    radio->stop();  // the node goes away under the open port
    radio.reset();
    pull();
    const long offline = runUntil(kOfflineLimitMs + 2000, [&] { return !online(); });
    ASSERT_GE(offline, 0) << "still on line with the adapter gone";
    EXPECT_LE(offline, kOfflineLimitMs + 1000);
    runFor(2000);  // housekeeping tries the missing node meanwhile
    EXPECT_FALSE(online());

    auto replugged = startRadio();
    plug(*replugged);
    const long back = runUntil(5000, [&] { return online(); });
    ASSERT_GE(back, 0) << "the panel stayed deaf after the adapter came back";
    EXPECT_TRUE(line.isOpen());
    EXPECT_FALSE(line.lost());
    const auto frames = replugged->withSim([](RadioSim& s) { return s.frames(); });
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const RadioSim::Frame& f) {
        return f.frequency && f.letter == 'R';
    })) << "the new node gets the full setting";
    EXPECT_EQ(panel().Send_cmd('W', 50), 1);
    EXPECT_LT(longestTick, kTickLimitMs);
    std::printf("[ figures  ] adapter pulled: off line after %ld ms; back: on line after %ld ms\n", offline,
                back);
}

TEST_F(LinkFaults, ReopeningWaitsForTheLinkToBeOffLine) {
    auto radio = startRadio();
    connect(*radio);
    ASSERT_GE(runUntil(5000, [&] { return online(); }), 0);
    pull();  // only the link goes; the open port keeps working
    runFor(2500);
    EXPECT_TRUE(online()) << "a working port is never closed and reopened";
    EXPECT_TRUE(line.isOpen());
    EXPECT_EQ(panel().Send_cmd('W', 50), 1);
}
