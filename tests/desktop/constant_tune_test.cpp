// Constant-tune from the keyboard, against the simulated radio: the carrier keyed in USB, and
// the operator's mode back on the radio when it ends.
#include <QThread>

#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, ConstantTuneEndsWithTheShownModeOnTheRadio) {
    startDesktop();
    writeSettings([](RadioState& s, AppGlobals& g) { s.mode = g.cur_mode = CW; });
    ASSERT_TRUE(startPanel());
    focusPanel();
    key(QStringLiteral("shift+t"));
    ASSERT_TRUE(
        waitUntil([this] { return radio().withSim([](RadioSim& sim) { return sim.transmitting(); }); }, 5000))
        << "the carrier keyed";
    EXPECT_EQ(radio().withSim([](RadioSim& sim) { return sim.mode(); }), USB);
    QThread::msleep(500);  // the telemetry reports the transmission

    clearFrames();
    key(QStringLiteral("shift+t"));
    ASSERT_TRUE(waitUntil([this] { return !frames('B').empty() || !otherWindows().empty(); }, 5000));
    EXPECT_TRUE(otherWindows().empty()) << "no box";
    const auto mode = frames('M');
    ASSERT_FALSE(mode.empty()) << "the mode sent back";
    EXPECT_EQ(mode.back().value, CW);
    radio().withSim([](RadioSim& sim) {
        EXPECT_EQ(sim.mode(), CW);
        EXPECT_FALSE(sim.transmitting());
        EXPECT_FALSE(sim.constantTune());
    });
}
