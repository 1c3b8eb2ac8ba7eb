// Held keys with the X server's own repeat, and the tuning knob, against the radio's wire.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include "desktop/desktop_fixture.h"
#include "sim/tuning_word.h"

namespace {
class Tuning : public DesktopFixture {
protected:
    void SetUp() override { startFocusedPanel(); }
    long hz() {
        return radio().withSim([](RadioSim& s) { return s.receiveHz(); });
    }
};
}  // namespace

TEST_F(Tuning, SpaceHeldKeysTheTransmitterOnceAndReleasesItOnce) {
    clearFrames();
    holdKey("space", 2000);
    waitUntil([this] { return !frames('x').empty() && frames('x').back().value == 0; }, 2000);
    const auto x = frames('x');
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[0].value, 1);
    EXPECT_EQ(x[1].value, 0);
}

TEST_F(Tuning, UpHeldOnTheLowestDigitAcceleratesAndOneBackspaceUndoesTheHold) {
    for (int i = 0; i < 3; ++i) {  // from the 1 kHz digit to the 1 Hz one, a press a tick
        key("Right");
        QThread::msleep(80);
    }
    const long start = hz();
    clearFrames();
    holdKey("Up", 2600);
    ASSERT_TRUE(waitUntil([this] { return !tuned().empty(); }, 1000));
    const std::vector<long> f = tuned();
    EXPECT_EQ(f.front(), start + 1) << "the first step is one hertz";
    long largest = 0;
    for (std::size_t i = 1; i < f.size(); ++i) largest = std::max(largest, f[i] - f[i - 1]);
    EXPECT_GE(largest, 4) << "after a second held the step grows";

    QThread::msleep(80);
    key("BackSpace");
    EXPECT_TRUE(waitUntil([&] { return hz() == start; }, 2000))
        << "now " << hz() << ", before the hold " << start;
}

TEST_F(Tuning, LeftHeldMovesOneDigit) {
    holdKey("Left", 1500);
    const long start = hz();
    clearFrames();
    key("Up");
    ASSERT_TRUE(waitUntil([this] { return !tuned().empty(); }, 2000));
    EXPECT_EQ(tuned().front() - start, 10000) << "one place up from the 1 kHz digit";
}

TEST_F(Tuning, AfterAKnobTurnTheTickRunsOnAndThePanelIdles) {
    const long idle0 = panelCpuMs();
    QThread::msleep(1000);
    const long idleBefore = panelCpuMs() - idle0;

    long at = hz();
    turnKnob(1);
    ASSERT_TRUE(waitUntil([&] { return hz() != at; }, 2000)) << "the first report tunes";
    for (int i = 0; i < 3; ++i) {
        at = hz();
        QThread::msleep(120);
        turnKnob(1);
        EXPECT_TRUE(waitUntil([&] { return hz() != at; }, 1000)) << "report " << i + 2;
    }
    QThread::msleep(120);  // steps are limited to two a telemetry tick, knob and keys together
    at = hz();
    key("Up");
    EXPECT_TRUE(waitUntil([&] { return hz() != at; }, 1000)) << "the arrow keys tune after a knob turn";

    const long busy0 = panelCpuMs();
    QThread::msleep(1000);
    const long idleAfter = panelCpuMs() - busy0;
    EXPECT_LT(idleAfter, idleBefore + 250) << "CPU ms in a second: " << idleBefore << " before the turn";

    // A radio silent for 2 s is seen off line: when it speaks again the whole setting is sent.
    setRadioSilent(true);
    QThread::msleep(2500);
    clearFrames();
    setRadioSilent(false);
    EXPECT_TRUE(waitUntil([this] { return !frames('R').empty(); }, 3000))
        << "re-initialised after the silence";
}

// The report that starts the knob loop is released like every other once the knob is still:
// a single click some seconds later steps one unit again, and is an undo entry of its own.
TEST_F(Tuning, TheFirstKnobTurnIsReleasedOnceTheKnobIsStill) {
    for (int i = 0; i < 2; ++i) {  // from the 1 kHz digit to the 10 Hz one
        key("Right");
        QThread::msleep(80);
    }
    const long start = hz();
    turnKnob(1);
    ASSERT_TRUE(waitUntil([&] { return hz() != start; }, 2000)) << "the first report tunes";
    const long afterFirst = hz();
    EXPECT_EQ(afterFirst - start, 10);
    QThread::msleep(4000);  // a held arrow would have grown its step meanwhile
    turnKnob(1);
    ASSERT_TRUE(waitUntil([&] { return hz() != afterFirst; }, 2000)) << "the second report tunes";
    EXPECT_EQ(hz() - afterFirst, 10) << "the second click steps one unit";

    QThread::msleep(600);
    key("BackSpace");
    EXPECT_TRUE(waitUntil([&] { return hz() == afterFirst; }, 2000))
        << "undo goes back over the second turn alone: now " << hz() << ", after the first " << afterFirst;
}

// At 1200 baud a byte takes 8.3 ms: a report's second byte comes that long after its first.
TEST_F(Tuning, KnobReportsAtTheKnobsOwnByteSpeedTune) {
    const long start = hz();
    clearFrames();
    constexpr int kReports = 10;
    for (int i = 0; i < kReports; ++i) {
        turnKnob(1, 9);
        QThread::msleep(120);  // more than a telemetry tick: every report may step
    }
    EXPECT_TRUE(waitUntil([&] { return hz() == start + kReports * 1000; }, 2000))
        << tuned().size() << " steps for " << kReports << " reports";
}

// xdotool presses Shift, Ctrl and F4 within one telemetry tick: the modifiers are no steps, so
// the save is done, and Ctrl+F4 later brings its frequency back.
TEST_F(Tuning, AFastShiftCtrlFunctionKeySaves) {
    const long start = hz();
    key("Up");
    ASSERT_TRUE(waitUntil([&] { return hz() == start + 1000; }, 2000));
    QThread::msleep(120);
    key("shift+ctrl+F4");
    QThread::msleep(300);
    key("Up");
    ASSERT_TRUE(waitUntil([&] { return hz() == start + 2000; }, 2000));
    QThread::msleep(120);
    key("ctrl+F4");
    EXPECT_TRUE(waitUntil([&] { return hz() == start + 1000; }, 2000))
        << "Ctrl+F4 recalled " << hz() << ", saved at " << start + 1000;
}

// Alt with a key that is no menu access key is a system key: it does nothing. The same key
// without Alt still acts, so the scenario cannot pass on a panel that ignores every key.
// (Alt+Space is openbox's own window-menu key and never reaches the panel under it.)
TEST_F(Tuning, AltCombinationsThatAreNoMenuKeysDoNothing) {
    clearFrames();
    for (const char* combo : {"alt+l", "alt+c"}) {
        key(combo);
        QThread::msleep(150);
    }
    QThread::msleep(300);
    EXPECT_TRUE(frames('M').empty()) << "an Alt combination changed the mode";

    key("l");
    EXPECT_TRUE(waitUntil([this] { return !frames('M').empty(); }, 2000)) << "plain L reaches the radio";
}

namespace {
// The knob on a network port (tcp://), its far end a listening socket of the test's own.
class NetworkKnob : public DesktopFixture {
protected:
    void SetUp() override {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listener_, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::listen(listener_, 1), 0);
        ASSERT_EQ(::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len), 0);

        startDesktop();
        writeSettings();
        QFile ports(QDir(dir()).filePath(QStringLiteral("ZT640.PORTS")));
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ports.write(QByteArray("1 ") + radio().devicePath().c_str() +
                    "\n2 tcp://127.0.0.1:" + QByteArray::number(ntohs(a.sin_port)) + "\n");
        ports.close();
        ASSERT_TRUE(startPanel());
        pollfd p{listener_, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 5000 * slow()), 1) << "the panel connects to the knob";
        knob_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(knob_, 0);
        focusPanel();
    }
    void TearDown() override {
        if (knob_ >= 0) ::close(knob_);
        if (listener_ >= 0) ::close(listener_);
    }
    // One report; its last byte goes out with the next report, as a server that sends on what
    // the slow line gave it so far does: the panel gets a report's start behind a byte it reads
    // first.
    void turn(int motion) {
        const unsigned m = static_cast<unsigned>(motion) & 0xFF;
        std::string bytes = lastByte_ ? std::string(1, '\0') : std::string();
        bytes += static_cast<char>(0x40 | (m >> 6));
        bytes += static_cast<char>(m & 0x3F);
        lastByte_ = true;
        ASSERT_EQ(::send(knob_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    long hz() {
        return radio().withSim([](RadioSim& s) { return s.receiveHz(); });
    }
    long wakeupsInASecond() {
        const long before = panelWakeups();
        QThread::msleep(1000);
        return panelWakeups() - before;
    }

    int listener_ = -1, knob_ = -1;
    bool lastByte_ = false;
};
}  // namespace

// While the window has the focus the knob loop waits on the knob's socket, as on a local port:
// every report tunes at once, and a knob left still costs no more wake-ups than before it turned.
TEST_F(NetworkKnob, ReportsTuneAndTheLoopWaitsOnTheSocket) {
    QThread::msleep(500);
    const long idle = wakeupsInASecond();
    for (int i = 0; i < 4; ++i) {
        const long at = hz();
        turn(1);
        EXPECT_TRUE(waitUntil([&] { return hz() == at + 1000; }, 1000)) << "report " << i + 1;
        QThread::msleep(120);
    }
    QThread::msleep(500);  // the arrow released
    const long still = wakeupsInASecond();
    EXPECT_LT(still, idle + 100) << "wake-ups in a second: " << idle << " before the knob turned";
}
