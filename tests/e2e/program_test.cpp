// The whole program against its simulated radio: it goes on line, and every way of ending it
// saves the files.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {
struct Program {
    QTemporaryDir dir;
    QProcess proc;

    bool start(const QStringList& args) {
        proc.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        proc.setProcessEnvironment(env);
        proc.start(QString::fromLocal8Bit(qgetenv("ZT640_BIN")), args);
        return proc.waitForStarted(5000) && proc.waitForReadyRead(10000);
    }
    qint64 size(const char* name) const { return QFile(dir.filePath(name)).size(); }
};
}  // namespace

TEST(Program, TerminationSignalsSaveTheFiles) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        Program p;
        ASSERT_TRUE(p.start({"--simulate"})) << sig;
        EXPECT_TRUE(p.proc.readLine().startsWith("zt640: simulated radio on /dev/pts/"));
        QThread::msleep(700);  // on line, telemetry running
        ::kill(static_cast<pid_t>(p.proc.processId()), sig);
        ASSERT_TRUE(p.proc.waitForFinished(10000)) << sig;
        EXPECT_EQ(p.proc.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(p.size("ZT640.CFG"), 254) << sig;
        EXPECT_EQ(p.size("ZTMEM.CFG"), 3802) << sig;
        EXPECT_EQ(p.size("ZTRAM.CFG"), 900) << sig;
    }
}

TEST(Program, ScreenshotShowsTheWindow) {
    Program p;
    ASSERT_TRUE(p.start({"--simulate", "--screenshot", "shot.png", "--after", "500"}));
    ASSERT_TRUE(p.proc.waitForFinished(15000));
    EXPECT_EQ(p.proc.exitCode(), 0);
    QImage shot(p.dir.filePath("shot.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 600);
    EXPECT_GE(shot.height(), 370);
    EXPECT_EQ(p.size("ZT640.CFG"), 254) << "the screenshot run ends like Quit";
}
