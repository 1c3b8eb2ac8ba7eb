// Where the window is put at start and what is stored at exit, with and without a manager.
#include "desktop/desktop_fixture.h"

namespace {
class WindowGeometry : public DesktopFixture {
protected:
    QRect stored() {
        auto s = std::make_unique<RadioState>();
        auto g = std::make_unique<AppGlobals>();
        if (!readSettings(*s, *g)) return {};
        return {s->attr_x, s->attr_y, s->attr_w, s->attr_h};
    }
    void setStored(QRect r) {
        writeSettings([r](RadioState& s, AppGlobals&) {
            s.attr_x = r.x();
            s.attr_y = r.y();
            s.attr_w = r.width();
            s.attr_h = r.height();
        });
    }
};
const QRect kFactory(5, 35, 635, 410);
}  // namespace

TEST_F(WindowGeometry, RestartsKeepTheRectangle) {
    for (const bool manager : {true, false}) {
        SCOPED_TRACE(manager ? "under openbox" : "without a window manager");
        startDesktop(manager);
        const QRect moved(120, 80, 635, 410);
        setStored(moved);
        for (int run = 0; run < 4; ++run) {
            ASSERT_TRUE(startPanel()) << run;
            EXPECT_TRUE(waitUntil([&] { return windowRect(panelWindow(), true) == moved; }, 2000))
                << "run " << run << ": the frame is at "
                << testing::PrintToString(windowRect(panelWindow(), true));
            ASSERT_TRUE(stopPanel()) << run;
            EXPECT_EQ(stored(), moved) << "after run " << run + 1;
        }
    }
}

TEST_F(WindowGeometry, DamagedRectanglesAreReplacedByTheFactoryOne) {
    startDesktop(true);
    for (const QRect damaged : {QRect(5, 35, 0, 410), QRect(5, 35, 635, 19), QRect(5, 35, -40, -3),
                                QRect(30000, 35, 635, 410), QRect(-30000, -30000, 635, 410)}) {
        SCOPED_TRACE(testing::Message() << damaged.x() << "," << damaged.y() << " " << damaged.width() << "x"
                                        << damaged.height());
        setStored(damaged);
        ASSERT_TRUE(startPanel()) << "the panel comes up and goes on line";
        ASSERT_TRUE(stopPanel());
        EXPECT_EQ(stored(), kFactory);
    }
}
