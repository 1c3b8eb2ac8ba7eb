// Real bytes over a pseudo-terminal: the panel's serial layer against the zt640-sim program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <memory>

#include "platform/clock_system.h"
#include "platform/serial_posix.h"
#include "support/panel_fixture.h"

namespace {
class SimProcess {
public:
    explicit SimProcess(const QStringList& args = {}) {
        const QByteArray sim = qgetenv("ZT640_SIM");
        proc.start(QString::fromLocal8Bit(sim), args);
        if (proc.waitForStarted(5000) && proc.waitForReadyRead(5000))
            device = proc.readLine().trimmed().toStdString();
    }
    ~SimProcess() {
        proc.terminate();
        proc.waitForFinished(5000);
    }
    QProcess proc;
    std::string device;
};

class Link : public PanelFixture {
protected:
    ~Link() override { exitPanel(); }  // the window goes before the line it talks on
    void connect(const std::string& device) { connectedOn(line, clock, device); }
    // Waits for the radio's next telemetry byte, as the telemetry tick would see it.
    int nextTelemetry(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const int b = panel().Get_tlm(1);
            if (b >= 0) return b;
            line.waitReadable(5);
        }
        return -1;
    }
    PosixSerialDevice line;
    SystemClock clock;
};
}  // namespace

TEST_F(Link, CommandsAreAcknowledgedOverThePseudoTerminal) {
    SimProcess sim;
    ASSERT_FALSE(sim.device.empty()) << "zt640-sim did not print its device";
    connect(sim.device);
    DFrame& d = panel();
    ASSERT_TRUE(line.isOpen());
    EXPECT_EQ(d.Send_frq('R', 14200000.0), 1);
    EXPECT_EQ(d.Send_cmd('W', 50), 1);
    EXPECT_EQ(d.Send_cmd('d', 0), 1);
    EXPECT_EQ(d.Defaults('s'), 1) << "the whole setting, every command acknowledged";
    const int b = nextTelemetry(2000);
    EXPECT_GE(b, 0) << "the radio streams telemetry";
    EXPECT_LT(b, 254);
}

TEST_F(Link, RefusalsCrossTheLine) {
    SimProcess sim({"--refuse", "G"});
    ASSERT_FALSE(sim.device.empty());
    connect(sim.device);
    EXPECT_EQ(panel().Send_cmd('G', 1), 0);
    EXPECT_EQ(panel().Send_cmd('p', 1), 1);
}

TEST_F(Link, SilentRadioTimesOutInThreeAttempts) {
    SimProcess sim({"--silent"});
    ASSERT_FALSE(sim.device.empty());
    connect(sim.device);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(panel().Send_cmd('W', 50), 0);
    EXPECT_GE(t.elapsed(), 400) << "three windows of 0.2 s were waited out";
}

TEST_F(Link, MissingDeviceIsNoCrash) {
    connect("/dev/zt640-no-such-device");
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(panel().Send_cmd('W', 50), 0);
    EXPECT_EQ(panel().Get_tlm(1), -1);
}

TEST_F(Link, RadioThatVanishesLeavesThePortQuiet) {
    auto sim = std::make_unique<SimProcess>();
    ASSERT_FALSE(sim->device.empty());
    connect(sim->device);
    ASSERT_EQ(panel().Send_cmd('W', 50), 1);
    sim.reset();  // the simulator and its pseudo-terminal are gone
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(panel().Send_cmd('W', 60), 0);
    EXPECT_LT(t.elapsed(), 5000) << "three windows, not a hang";
    for (int i = 0; i < 50; ++i) panel().EvTimer(timer_id::Telemetry);
    EXPECT_EQ(panel().tlm_lock, 0);
}
