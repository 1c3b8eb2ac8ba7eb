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

// Moved by the window manager (no focus change inside the program), an auxiliary window's place
// is kept and saved at exit; it opens there at the next start.
TEST_F(DesktopFixture, AuxiliaryWindowPositionsAreKeptWhenMoved) {
    startDesktop();
    writeSettings();
    auto stored = [this] {
        auto s = std::make_unique<RadioState>();
        auto g = std::make_unique<AppGlobals>();
        return readSettings(*s, *g) ? QPoint(g->cw_win_x, g->cw_win_y) : QPoint();
    };
    const QPoint target(400, 300);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "moved" : "after a restart");
        ASSERT_TRUE(startPanel());
        focusPanel();
        key("shift+c");
        ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000));
        const unsigned long live = otherWindows().front();
        if (run == 0) {
            // The manager moves the frame; the client lands inside it.
            EXPECT_TRUE(waitUntil([&] { return windowRect(live, true).topLeft() != QPoint(); }, 2000));
            xdotool({"windowmove", QString::number(live), QString::number(target.x()),
                     QString::number(target.y())});
        }
        EXPECT_TRUE(waitUntil([&] { return windowRect(live, true).topLeft() == target; }, 2000))
            << testing::PrintToString(windowRect(live, true));
        ASSERT_TRUE(stopPanel());
        EXPECT_EQ(stored(), target);
    }
}

// A failure message that follows an input box (the radio refuses the frequency typed into
// Rx Frequency, as the system refuses a date typed into Set Date) opens over the panel, centred
// on it, not wherever the screen's middle is.
TEST_F(DesktopFixture, AFailureMessageAfterAnInputBoxIsCentredOnThePanel) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    focusPanel();
    radio().withSim([](RadioSim& sim) { sim.setRefuse("R"); });
    key("alt+r");
    key("f");  // Rx Frequency...
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the input box";
    const unsigned long input = otherWindows().front();
    xdotool({"type", "--delay", "20", "7050"});
    key("Return");
    unsigned long box = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (unsigned long w : otherWindows())
                if (w != input) box = w;
            return box != 0;
        },
        5000))
        << "the failure message";
    const QRect panel = windowRect(panelWindow(), true);
    QRect shown;
    EXPECT_TRUE(waitUntil(
        [&] {
            // Centred as the toolkit centres a dialog on its owner: its title bar counted or not.
            shown = windowRect(box, true);
            const QPoint off = shown.center() - panel.center();
            return panel.contains(shown) && std::abs(off.x()) <= 32 && std::abs(off.y()) <= 32;
        },
        2000))
        << "the box at " << testing::PrintToString(shown) << ", the panel at "
        << testing::PrintToString(panel);
    radio().withSim([](RadioSim& sim) { sim.setRefuse(""); });
    key("Return");
}
