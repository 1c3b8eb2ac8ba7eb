// The space bar held while a real message box opens, on a real X server with a window manager:
// the box takes the focus and with it the key-up, so the panel releases the transmitter as the
// box opens. The radio is the simulator, which writes every command it takes to its log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "core/dframe.h"
#include "support/settings_files.h"
#include "support/wait.h"

namespace {
bool installed(const char* program) {
    return ::access(program, X_OK) == 0;
}

class HeldSpace : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/xdotool", "/usr/bin/xset"})
            if (!installed(p)) GTEST_SKIP() << p << " is not installed";
        if (qgetenv("ZT640_BIN").isEmpty() || qgetenv("ZT640_SIM").isEmpty())
            GTEST_SKIP() << "ZT640_BIN or ZT640_SIM is not set (run through ctest)";
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("work");
        QDir(dir.path()).mkdir("runtime");
        QFile::setPermissions(dir.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // The X server picks a free display and says which.
        start(xvfb, "/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForReadyRead(10000));
        display = ":" + QString::fromLatin1(xvfb.readLine().trimmed());
        ASSERT_GT(display.size(), 1);
        start(wm, "/usr/bin/openbox", {});
        ASSERT_EQ(run("/usr/bin/xset", {"r", "off"}), 0);  // the key is held, not repeated

        sim.setStandardErrorFile(dir.filePath("radio.log"));
        start(sim, qgetenv("ZT640_SIM"), {"--verbose"});
        ASSERT_TRUE(sim.waitForReadyRead(5000));
        const QByteArray device = sim.readLine().trimmed();
        ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();

        // A setting whose radio port is 1, and port 1 on the simulator.
        writeSettingsIn(dir.filePath("work"), [](DFrame& d) { d.com_port = 1; });
        QFile ports(dir.filePath("work/ZT640.PORTS"));
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write("1 " + device + "\n");
        ports.close();

        panel.setWorkingDirectory(dir.filePath("work"));
        panel.setStandardErrorFile(dir.filePath("panel.log"));
        start(panel, qgetenv("ZT640_BIN"), {});
        ASSERT_TRUE(waitFor([&] { return !window().isEmpty(); }, 30000))
            << "no window; the panel said: " << fileText("panel.log").toStdString();
        ASSERT_EQ(run("/usr/bin/xdotool", {"windowactivate", "--sync", window()}), 0);
        ASSERT_TRUE(waitFor([&] { return radioLog().contains("d 0"); }, 10000))
            << "the panel never went on line";
    }
    void TearDown() override {
        for (QProcess* p : {&panel, &sim, &wm, &xvfb}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(2000);
            }
        }
    }

    void start(QProcess& p, const QString& program, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        // Under the sanitizer suite: the system's X keyboard library reads atom names that
        // are not NUL-terminated with strndup, which strict string checks take for an overflow.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":strict_string_checks=0");
        p.setProcessEnvironment(env);
        p.start(program, args);
        ASSERT_TRUE(p.waitForStarted(5000)) << program.toStdString();
    }
    int run(const QString& program, const QStringList& args) {
        QProcess p;
        start(p, program, args);
        p.waitForFinished(10000);
        return p.exitCode();
    }
    QString window() {
        QProcess p;
        start(p, "/usr/bin/xdotool", {"search", "--name", "Norwind ZT640R Com1"});
        p.waitForFinished(5000);
        return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).value(0);
    }
    QString fileText(const char* name) const {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = f.readAll().replace('\0', "");
        return QString::fromLatin1(bytes);
    }
    // The commands the radio took, one a line ("x 1").
    QString radioLog() const { return fileText("radio.log"); }
    QString pushToTalk() const {
        QString s;
        for (const QString& line : radioLog().split('\n'))
            if (line.startsWith("x ")) s += line + ";";
        return s;
    }

    QTemporaryDir dir;
    QString display;
    QProcess xvfb, wm, sim, panel;
};
}  // namespace

TEST_F(HeldSpace, AMessageBoxThatTakesTheKeyUpReleasesTheTransmitter) {
    ASSERT_EQ(run("/usr/bin/xdotool", {"keydown", "space"}), 0);
    ASSERT_TRUE(waitFor([&] { return pushToTalk() == "x 1;"; }, 5000)) << pushToTalk().toStdString();
    QThread::msleep(500);  // the telemetry says "transmitting"
    EXPECT_EQ(pushToTalk(), "x 1;") << "still held";
    // L asks for LSB, which the gate refuses with a Retry/Cancel box while transmitting.
    ASSERT_EQ(run("/usr/bin/xdotool", {"key", "l"}), 0);
    EXPECT_TRUE(waitFor([&] { return pushToTalk() == "x 1;x 0;"; }, 5000))
        << "Space is still down and the box is open: " << pushToTalk().toStdString();
    run("/usr/bin/xdotool", {"keyup", "space"});
    run("/usr/bin/xdotool", {"key", "Escape"});  // Cancel
    QThread::msleep(300);
    EXPECT_EQ(pushToTalk(), "x 1;x 0;") << "the late key-up sends nothing more";
}
