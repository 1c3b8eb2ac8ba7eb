// A drag on the panel grabs the pointer; whatever ends the drag, and any message box, lets it go.
#include <QThread>

#include "desktop/desktop_fixture.h"

namespace {
class PointerGrab : public DesktopFixture {
protected:
    void SetUp() override { startFocusedPanel(); }
    static constexpr int kVolumeX = 335, kVolumeY = 200;  // inside the volume bar
};
}  // namespace

TEST_F(PointerGrab, EscapeDuringADragLetsThePointerGo) {
    pointerTo(kVolumeX, kVolumeY);
    buttonDown();
    ASSERT_TRUE(waitUntil([this] { return !frames('V').empty(); }, 2000)) << "the volume bar is pressed";
    pointerTo(kVolumeX, kVolumeY - 20);
    key("Escape");
    buttonUp();
    QThread::msleep(200);
    EXPECT_FALSE(pointerGrabbed());
}

TEST_F(PointerGrab, AFailureMessageDuringAPressCanBeClicked) {
    radio().withSim([](RadioSim& sim) { sim.setRefuse("V"); });
    pointerTo(kVolumeX, kVolumeY);
    buttonDown();
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the failure message opens";
    buttonUp();
    QThread::msleep(200);
    EXPECT_FALSE(pointerGrabbed()) << "the message box and the desktop take the pointer";
}
