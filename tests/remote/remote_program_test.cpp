// The program itself on a network port: zt640 started with a ZT640.PORTS line naming ser2net,
// watched only from outside (what reaches the simulated radio).
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "remote/remote_fixture.h"

namespace {
class RemoteProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (Ser2net::program().isEmpty()) GTEST_SKIP() << "ser2net is not installed (scripts/install-deps)";
        ASSERT_TRUE(radio.start());
        ser2net = std::make_unique<Ser2net>(radio.devicePath());
        ASSERT_TRUE(ser2net->start()) << ser2net->output();
        // A first run on its own simulator leaves the settings with the radio on port 1.
        QProcess first;
        first.setWorkingDirectory(dir.path());
        first.setProcessEnvironment(environment());
        first.start(program(), {"--simulate", "--screenshot", "first.png", "--after", "300"});
        ASSERT_TRUE(first.waitForFinished(20000));
        ASSERT_TRUE(QFile::exists(dir.filePath("ZT640.CFG")));
    }
    void TearDown() override {
        if (panel.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(panel.processId()), SIGTERM);
            if (!panel.waitForFinished(10000)) panel.kill();
        }
        if (ser2net) ser2net->kill();
    }
    static QString program() { return QString::fromLocal8Bit(qgetenv("ZT640_BIN")); }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        return env;
    }
    void startPanel(const std::string& url) {
        QFile ports(dir.filePath("ZT640.PORTS"));
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write(("1 " + url + "\n").c_str());
        ports.close();
        panel.setWorkingDirectory(dir.path());
        panel.setProcessEnvironment(environment());
        panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        panel.start(program(), {});
        ASSERT_TRUE(panel.waitForStarted(5000));
    }
    void stopPanel() {
        ::kill(static_cast<pid_t>(panel.processId()), SIGTERM);
        ASSERT_TRUE(panel.waitForFinished(10000));
        EXPECT_EQ(panel.exitCode(), 0);
    }
    // Waits until the radio has been set up: the frequency frame of the re-initialisation went
    // out, and the rest of it too (nothing more for half a second). A link cut in the middle of
    // it would leave a message box waiting for the operator.
    bool initialised(int ms = 10000) {
        QElapsedTimer t, quiet;
        t.start();
        quiet.start();
        std::size_t seen = 0;
        while (t.elapsed() < ms) {
            const auto frames = radio.withSim([](RadioSim& s) { return s.frames(); });
            if (frames.size() != seen) {
                seen = frames.size();
                quiet.restart();
            }
            if (lettersOf(frames).count('R') && quiet.elapsed() > 500) return true;
            QThread::msleep(20);
        }
        return false;
    }
    void clearFrames() {
        radio.withSim([](RadioSim& s) { s.clearFrames(); });
    }

    QTemporaryDir dir;
    PtyHost radio;
    std::unique_ptr<Ser2net> ser2net;
    QProcess panel;
};
}  // namespace

TEST_F(RemoteProgram, OnLineThroughBothUrlFormsAndBackAfterTheServerRestarts) {
    for (const bool rfc2217 : {false, true}) {
        SCOPED_TRACE(rfc2217 ? "rfc2217://" : "tcp://");
        clearFrames();
        startPanel(ser2net->url(rfc2217));
        ASSERT_TRUE(initialised()) << "zt640 did not set the radio up through ser2net";
        if (!rfc2217) {
            stopPanel();
            ASSERT_TRUE(ser2net->waitUntilDeviceFree());
        }
    }
    // Pulled and restored under the running program.
    ser2net->kill();
    QThread::msleep(3000);  // the telemetry's silence takes the panel off line after 2 s
    clearFrames();
    ASSERT_TRUE(ser2net->start()) << ser2net->output();
    EXPECT_TRUE(initialised()) << "zt640 did not come back when ser2net did";
    EXPECT_EQ(panel.state(), QProcess::Running);
    stopPanel();
}
