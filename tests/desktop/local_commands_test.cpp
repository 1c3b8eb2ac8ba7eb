// Commands that another program sends on the panel's single-instance socket.
#include <QFile>
#include <QProcess>

#include "desktop/desktop_fixture.h"

namespace {
// As a companion program or a shell would send it: one line, and gone at once.
bool sendLine(const QString& socket, const QByteArray& line) {
    QProcess socat;
    socat.start(QStringLiteral("socat"), {QStringLiteral("-"), QStringLiteral("UNIX-CONNECT:") + socket});
    if (!socat.waitForStarted(5000)) return false;
    socat.write(line);
    socat.closeWriteChannel();
    return socat.waitForFinished(5000) && socat.exitCode() == 0;
}
}  // namespace

// The command's handler opens a message box; the sender has left long before it is answered.
TEST_F(DesktopFixture, ACommandThatOpensABoxOutlivesItsSender) {
    startDesktop();
    writeSettings([](RadioState& s, AppGlobals&) { s.mode = AM; });
    ASSERT_TRUE(startPanel());
    const QString socket = runtimeDir() + "/zt640-Norwind_ZT640R_Com1";
    for (const char* line : {"command 351\n", "command 430\n"}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(sendLine(socket, line)) << "the panel listens";
        ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 5000)) << "the box or dialog opens";
        xdotool({"windowactivate", "--sync", QString::number(otherWindows().front())});
        key(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([this] { return otherWindows().empty(); }, 5000)) << "closed";
        ASSERT_FALSE(panel().waitForFinished(500)) << "the panel lives on, status " << panel().exitCode();
    }
    QFile::remove(dir() + "/ZTRAM.CFG");
    EXPECT_TRUE(stopPanel());
    EXPECT_EQ(QFile(dir() + "/ZTRAM.CFG").size(), 900) << "the files saved at the end";
}
