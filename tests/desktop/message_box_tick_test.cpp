// The telemetry tick goes on under a message box that the tick itself opened.
#include <QThread>

#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, TheTickRunsOnUnderItsOwnMessageBox) {
    startDesktop();
    writeSettings();
    // The whole setting is refused at the first telemetry byte: the failure message opens
    // inside the tick.
    radio().withSim([](RadioSim& sim) { sim.setRefuse("G"); });
    ASSERT_TRUE(startPanel({}, false));
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 5000)) << "the failure message opens";

    // With the box open: the radio falls silent long enough to be seen off line, and comes back
    // in order; the tick re-initialises it.
    setRadioSilent(true);
    QThread::msleep(2500);
    radio().withSim([](RadioSim& sim) { sim.setRefuse(""); });
    clearFrames();
    setRadioSilent(false);
    EXPECT_TRUE(waitUntil([this] { return !frames('R').empty(); }, 3000)) << "the whole setting sent again";
    EXPECT_FALSE(otherWindows().empty()) << "still under the box";
}
