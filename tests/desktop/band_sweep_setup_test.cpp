// A band sweep whose set-up the radio partly refuses: nothing is swept under the failure
// message; once it is answered the set-up goes on, the sweep runs, and the panel is the
// operator's again afterwards.
#include <QThread>

#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, ARefusedSweepSetupCommandIsReportedAndTheSweepRunsAfterTheMessage) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    focusPanel();
    radio().withSim([](RadioSim& sim) { sim.setRefuse("X"); });
    key("alt+s");  // Special
    key("s");      // Band Sweep Display...
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the sweep's settings";
    clearFrames();
    key("Return");
    ASSERT_TRUE(waitUntil([this] { return !frames('X').empty(); }, 3000))
        << "the set-up reaches the VOX level";
    const std::size_t boxes = otherWindows().size();
    QThread::msleep(1000);  // the failure message is open
    EXPECT_GE(boxes, 2u) << "the sweep window and the message";
    EXPECT_TRUE(frames('R').empty()) << "nothing is swept, nor the set-up finished, under the message box";

    radio().withSim([](RadioSim& sim) { sim.setRefuse(""); });
    key("Return");  // closes the message
    EXPECT_TRUE(waitUntil([this] { return frames('R').size() >= 101; }, 5000))
        << "the set-up goes on and the sweep runs: " << frames('R').size() << " retunes";
    EXPECT_FALSE(frames('g').empty()) << "the rest of the set-up";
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
