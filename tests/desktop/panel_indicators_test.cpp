// Indicators of the panel as they show on the screen, driven from the real keyboard.
#include "desktop/desktop_fixture.h"

namespace {
// The pixels of `colour` inside `r` of the panel.
int pixelsOf(const QImage& panel, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom() && y < panel.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < panel.width(); ++x)
            if (panel.pixel(x, y) == colour) ++n;
    return n;
}
}  // namespace

// Under XKB the lock comes off on the second press's key-up, not its key-down: the "5x" mark
// still goes out with it.
TEST_F(DesktopFixture, FiveTimesMarkFollowsCapsLockOnAndOff) {
    startDesktop();
    writeSettings([](RadioState& s, AppGlobals&) { s.caps_lock_tune = 1; });
    ASSERT_TRUE(startPanel());
    focusPanel();
    const QRect mark(300, 150, 16, 24);  // left of the volume scale
    const QRgb blue = qRgb(0, 0, 255);
    ASSERT_EQ(pixelsOf(panelShot(), mark, blue), 0);
    for (const bool on : {true, false, true, false}) {
        key("Caps_Lock");
        EXPECT_TRUE(waitUntil([&] { return (pixelsOf(panelShot(), mark, blue) > 0) == on; }, 2000))
            << (on ? "lit with the lock" : "dark without it");
    }
}
