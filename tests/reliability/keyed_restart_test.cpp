// The panel killed outright while a station program has the radio keyed (SIGKILL, as a crash
// or the computer's power would end it): the radio goes on transmitting, and the next panel
// started on it must release it first thing. The radio is the simulator in this process, on
// a pseudo-terminal that outlives the panels; what it received is the verdict.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "core/dframe.h"
#include "sim/pty_host.h"
#include "support/loopback.h"
#include "support/settings_files.h"
#include "support/wait.h"

namespace {
// A station program on the panel's rig-control port, connected as long as it lives.
class RigClient {
public:
    explicit RigClient(std::uint16_t port) : fd_(connectToLoopback(port)) {}
    ~RigClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RigClient(const RigClient&) = delete;
    RigClient& operator=(const RigClient&) = delete;

    // One request and its one-line answer, or empty.
    std::string ask(const std::string& line) {
        std::string answer;
        if (fd_ < 0 ||
            ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
            return answer;
        char c;
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, 3000) > 0 && ::recv(fd_, &c, 1, 0) == 1) {
            answer += c;
            if (c == '\n') break;
        }
        return answer;
    }

private:
    int fd_ = -1;
};

std::string ask(std::uint16_t port, const std::string& line) {
    return RigClient(port).ask(line);
}

class KeyedRestart : public ::testing::Test {
protected:
    void SetUp() override {
        if (qgetenv("ZT640_BIN").isEmpty()) GTEST_SKIP() << "ZT640_BIN is not set (run through ctest)";
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("work");
        QDir(dir.path()).mkdir("runtime");
        QFile::setPermissions(dir.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(radio.start());
        // A setting on radio port 1, port 1 the simulator, rig control on a port of its own.
        writeSettingsIn(dir.filePath("work"), [](DFrame& d) {
            d.com_port = 1;
            d.mode = USB;
        });
        rigPort = freeLoopbackPort();
        write("work/ZT640.PORTS", "1 " + radio.devicePath() + "\n");
        write("work/ZTNET.CFG", "rigctl on\nport " + std::to_string(rigPort) + "\n");
    }
    void TearDown() override {
        if (panel.state() != QProcess::NotRunning) {
            panel.terminate();
            if (!panel.waitForFinished(5000)) panel.kill();
            panel.waitForFinished(2000);
        }
    }
    void write(const char* name, const std::string& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.c_str());
    }
    void startPanel(const char* log) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        panel.setProcessEnvironment(env);
        panel.setWorkingDirectory(dir.filePath("work"));
        panel.setStandardErrorFile(dir.filePath(log));
        panel.start(qgetenv("ZT640_BIN"), {});
        ASSERT_TRUE(panel.waitForStarted(5000));
    }
    std::string fileText(const char* name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    std::vector<RadioSim::Frame> frames() {
        return radio.withSim([](RadioSim& s) { return s.frames(); });
    }
    bool keyed() {
        return radio.withSim([](RadioSim& s) { return s.ptt(); });
    }

    QTemporaryDir dir;
    PtyHost radio;
    QProcess panel;
    std::uint16_t rigPort = 0;
};
}  // namespace

TEST_F(KeyedRestart, APanelKilledWhileKeyedIsFollowedByOneThatReleasesTheRadioFirst) {
    startPanel("first.log");
    ASSERT_TRUE(waitFor([&] { return ask(rigPort, "t\n") == "0\n"; }, 30000))
        << "rig control never answered: " << fileText("first.log");
    RigClient station(rigPort);
    ASSERT_EQ(station.ask("T 1\n"), "RPRT 0\n");
    ASSERT_TRUE(keyed());
    // Killed while a station program holds the key: nothing in the panel runs any more.
    ASSERT_TRUE(waitFor([&] { return station.ask("t\n") == "1\n"; }, 5000)) << "never on the air";
    panel.kill();
    ASSERT_TRUE(panel.waitForFinished(5000));
    QThread::msleep(300);
    ASSERT_TRUE(keyed()) << "the radio is to be left transmitting by the killed panel";

    radio.withSim([](RadioSim& s) { s.clearFrames(); });
    startPanel("second.log");
    ASSERT_TRUE(waitFor([&] { return frames().size() >= 2; }, 30000))
        << "the second panel sent nothing: " << fileText("second.log");
    const auto sent = frames();
    EXPECT_EQ(sent.front().letter, 'x') << "the first frame of the first re-initialisation";
    EXPECT_EQ(sent.front().value, 0);
    EXPECT_FALSE(keyed()) << "the radio is still transmitting";
    EXPECT_NE(fileText("second.log").find("transmitting at start-up"), std::string::npos)
        << fileText("second.log");
    EXPECT_TRUE(waitFor([&] { return ask(rigPort, "t\n") == "0\n"; }, 5000))
        << "the panel still reads transmitting";
}
