// SIGTERM, SIGINT and SIGHUP end the program, and save its files, even with a modal dialog open.
#include <QFile>
#include <csignal>

#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, TerminationWithAModalDialogOpenSavesAndExits) {
    startDesktop();
    const struct {
        int sig;
        const char* name;
    } signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [sig, name] : signals) {
        SCOPED_TRACE(name);
        // The first start knows no radio port: the port settings dialog opens, modal.
        QFile::remove(dir() + "/ZT640.CFG");
        startPanel({}, false);
        ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 5000)) << "the port dialog opens";
        ::kill(static_cast<pid_t>(panelPid()), sig);
        ASSERT_TRUE(panel().waitForFinished(5000 * slow())) << "the program ends";
        EXPECT_EQ(panel().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(QFile(dir() + "/ZT640.CFG").size(), 254) << "the settings saved";
    }
}
