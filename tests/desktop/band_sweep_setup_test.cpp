// A band sweep whose set-up the radio refuses: nothing is swept under the failure message, and
// the panel is the operator's again afterwards.
#include <QThread>

#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, ARefusedSweepSetupSweepsNothingAndUnlocks) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    focusPanel();
    radio().withSim([](RadioSim& sim) { sim.setRefuse("g"); });
    key("alt+s");  // Special
    key("s");      // Band Sweep Display...
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the sweep's settings";
    clearFrames();
    key("Return");
    ASSERT_TRUE(waitUntil([this] { return !frames('g').empty(); }, 3000)) << "the set-up reaches the AGC";
    QThread::msleep(1000);  // the failure message is open
    const std::size_t retunes = frames('R').size();
    EXPECT_LE(retunes, 1u) << "the sweep stepped under the message box";

    radio().withSim([](RadioSim& sim) { sim.setRefuse(""); });
    key("Return");      // closes the message
    const int usb = 4;  // the factory mode, which the set-up changed to CW
    EXPECT_TRUE(
        waitUntil([this] { return radio().withSim([](RadioSim& r) { return r.mode(); }) == usb; }, 3000))
        << "the operator's setting back";
    QThread::msleep(300);
    clearFrames();
    focusPanel();
    key("Up");
    EXPECT_TRUE(waitUntil([this] { return !frames('R').empty(); }, 2000)) << "the panel is not locked";
}
