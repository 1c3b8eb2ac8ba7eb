// The first paint's start-up block and the way out.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/panel_fixture.h"

namespace {
class Shell : public PanelFixture {
protected:
    // A settings file that names a radio port, and nothing else changed.
    DFrame& withPort(int port) {
        {
            DFrame& d = panel();
            d.com_port = port;
        }
        exitPanel();
        DFrame& d = panel();
        pf.radio.clearRecord();
        return d;
    }
};
}  // namespace

TEST_F(Shell, WithoutARadioPortTheTelemetryTickStaysOff) {
    DFrame& d = panel();
    ASSERT_EQ(d.com_port, 0);
    d.startupBlock();
    EXPECT_EQ(d.init_radio, 1);
    EXPECT_EQ(d.zt640_hwnd, &d);
    EXPECT_FALSE(d.timerRunning(timer_id::Telemetry));
    for (int id : {timer_id::Blink, timer_id::Housekeeping, timer_id::Reconnect})
        EXPECT_TRUE(d.timerRunning(id)) << id;
    EXPECT_EQ(d.title(), "Norwind ZT640R");
}

TEST_F(Shell, RunsOnItsPortAndTakesItsCaption) {
    DFrame& d = withPort(3);
    pf.desk.running.push_back("Norwind ZT640R Com2");  // another copy, on another radio
    d.startupBlock();
    EXPECT_EQ(d.title(), "Norwind ZT640R Com3");
    EXPECT_EQ(d.windowTitle().toStdString(), "Norwind ZT640R Com3");
    EXPECT_EQ(pf.desk.registered, "Norwind ZT640R Com3");
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(Shell, ASecondCopyOnTheSamePortStops) {
    DFrame& d = withPort(2);
    pf.desk.running.push_back("Norwind ZT640R Com2");
    d.show();
    d.startupBlock();
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Norwind ZT640R Com2 already running.");
    EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::OkCancel);
    EXPECT_FALSE(d.isVisible()) << "the window closes";
    EXPECT_FALSE(d.timerRunning(timer_id::Telemetry));
    exitPanel();
    EXPECT_EQ(readFile("ZT640.CFG").size(), 254u) << "and its files are written back";
}

TEST_F(Shell, FirstPaintQueuesTheStartUpBlockOnce) {
    DFrame& d = panel();
    d.Paint();
    d.Paint();
    EXPECT_EQ(d.init_radio, 0) << "no dialog may open inside a paint";
    QCoreApplication::processEvents();
    EXPECT_EQ(d.init_radio, 1);
    EXPECT_TRUE(d.timerRunning(timer_id::Housekeeping));
}

TEST_F(Shell, QuitStoresTheWindowRectangle) {
    DFrame& d = panel();
    d.show();
    d.move(100, 120);
    d.resize(700, 420);
    QCoreApplication::processEvents();
    d.CmQuit();
    EXPECT_FALSE(d.isVisible());
    const QRect r = d.frameGeometry();
    exitPanel();
    const auto cfg = readFile("ZT640.CFG");
    ASSERT_EQ(cfg.size(), 254u);
    auto i16 = [&cfg](int off) { return static_cast<std::int16_t>(cfg[off] | cfg[off + 1] << 8); };
    EXPECT_EQ(i16(170), r.left());
    EXPECT_EQ(i16(172), r.top());
    EXPECT_EQ(i16(174), r.width());
    EXPECT_EQ(i16(176), r.height());
    EXPECT_EQ(i16(170), 100);
}
