// The auxiliary windows belong to the panel: the window manager keeps them above it.
#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, AuxiliaryWindowsAreTransientForThePanel) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    focusPanel();
    key("shift+c");  // CW live type
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the live-type window opens";
    const unsigned long live = otherWindows().front();
    const QString owner = x(QStringLiteral("xprop"), {"-id", QString::number(live), "WM_TRANSIENT_FOR"});
    EXPECT_TRUE(owner.contains(QStringLiteral("window id")) &&
                owner.section('#', 1).trimmed().toULong(nullptr, 16) == panelWindow())
        << owner.toStdString();

    // Tab goes back to the panel, which leaves the live-type window above it.
    key("Tab");
    ASSERT_TRUE(
        waitUntil([this] { return xdotool({"getwindowfocus"}).trimmed().toULong() == panelWindow(); }, 2000));
    const QStringList stack = x(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"})
                                  .section('#', 1)
                                  .split(',', Qt::SkipEmptyParts);
    int panelAt = -1, liveAt = -1;
    for (int i = 0; i < stack.size(); ++i) {
        const unsigned long w = stack[i].trimmed().toULong(nullptr, 16);
        if (w == panelWindow()) panelAt = i;
        if (w == live) liveAt = i;
    }
    EXPECT_GT(liveAt, panelAt) << "bottom to top: " << stack.join(',').toStdString();
}
