// The sweep window on a finished sweep and during one: click and drag to tune, the pointer
// read-out, the scale captions, the SWEEP button, the keys, and what it draws.
#include <gtest/gtest.h>

#include <QCursor>
#include <vector>

#include "panel/colours.h"
#include "support/surface_pixels.h"
#include "windows/band_sweep_fixture.h"

class SweepWindow : public SweepFixture {
protected:
    // A finished single sweep of 25 kHz at 2000 Hz around 14200 kHz: 13 points, 25 pixels each.
    TBandSweep& finished() {
        startSweep("14200", 1, 5, 1);
        tickUntilEnded();
        EXPECT_EQ(g.band_sweep, 3);
        pf.radio.clearRecord();
        return *window();
    }
    const QImage& image() { return window()->surface(); }
    int yellowIn(const QRect& r) { return countOf(image(), r, LtYellow); }
};

TEST_F(SweepWindow, ClickInTheGridTunesTheReceiverAndDragRetunesTwicePerTick) {
    TBandSweep& w = finished();
    DFrame& f = d();
    const int undoBefore = f.hist_cur;
    w.EvLButtonDown({55, 100});  // 25000 * 25 / 300 Hz into the span, on the 2000 Hz grid
    EXPECT_EQ(w.drag(), 1);
    EXPECT_EQ(f.freq_a, 14190000);
    EXPECT_EQ(words('R'), (std::vector<std::uint32_t>{wordOf(14190000)}));
    EXPECT_EQ(g.pending_freq, 0) << "the main window took it";
    EXPECT_NE(f.hist_cur, undoBefore) << "the key-up 108 records the change";

    w.EvMouseMove({80, 100});
    w.EvMouseMove({105, 100});  // a third retune before the next tick is dropped
    EXPECT_EQ(words('R').size(), 2u);
    EXPECT_EQ(f.freq_a, 14192000);
    w.EvLButtonUp({105, 100});
    EXPECT_EQ(w.drag(), 0);
    pf.radio.queue(40);
    tick();  // a new telemetry byte lets the pointer tune again
    w.EvLButtonDown({130, 100});
    EXPECT_EQ(words('R').size(), 3u);
}

TEST_F(SweepWindow, PointerReadoutInsideTheGridAndBlankOutside) {
    TBandSweep& w = finished();
    const QRect readout = area(kReadoutClearX, kReadoutY, kReadoutUnitX + 25, kReadoutY + 12);
    w.EvMouseMove({55, 100});
    EXPECT_GT(yellowIn(readout), 0);
    EXPECT_EQ(g.pending_freq, 0) << "no retune without the button held";
    EXPECT_EQ(words('R').size(), 0u);
    w.EvMouseMove({5, 340});
    EXPECT_EQ(yellowIn(readout), 0);
}

// A zoom or scroll redraws the read-out for where the pointer is now, not where it last moved
// inside the grid: blank once it has left the grid, and the frequency under it when it is back
// without a move having arrived yet.
TEST_F(SweepWindow, ZoomAndScrollReadTheReadoutAtThePointerNow) {
    startSweep("14200");  // 100 steps at 1000 Hz
    tickUntilEnded();
    TBandSweep& w = *window();
    const QRect readout = area(kReadoutClearX, kReadoutY, kReadoutUnitX + 25, kReadoutY + 12);
    const auto pointerAt = [&](QPoint p) { QCursor::setPos(w.mapToGlobal(p)); };
    const auto readoutPixels = [&] {
        std::vector<QRgb> px;
        for (int y = readout.top(); y <= readout.bottom(); ++y)
            for (int x = readout.left(); x <= readout.right(); ++x)
                px.push_back(pixelAt(image(), x, y).rgb());
        return px;
    };
    pointerAt({55, 100});
    w.EvMouseMove({55, 100});
    pointerAt({5, 340});
    w.EvMouseMove({5, 340});
    w.EvKeyDown(40);
    EXPECT_EQ(yellowIn(readout), 0) << "zoom with the pointer outside the grid";
    w.EvKeyDown(39);
    EXPECT_EQ(yellowIn(readout), 0) << "scroll with the pointer outside the grid";

    pointerAt({205, 100});
    w.EvKeyDown(37);
    const std::vector<QRgb> shown = readoutPixels();
    EXPECT_GT(yellowIn(readout), 0);
    w.EvMouseMove({205, 100});
    EXPECT_EQ(readoutPixels(), shown) << "the read-out a move to the pointer draws";
}

TEST_F(SweepWindow, ScaleCaptionsChooseWhichLinesSpanTheGrid) {
    TBandSweep& w = finished();
    const int dbm20 = levelY(20), s16 = levelY(16);
    w.EvLButtonDown({20, 10});  // "dBm"
    EXPECT_EQ(g.grid_horz, 0);
    EXPECT_EQ(pixelAt(image(), 300, dbm20), LtYellow);
    EXPECT_EQ(pixelAt(image(), 300, s16), Black);
    EXPECT_EQ(pixelAt(image(), 327, s16), LtYellow) << "S-unit ticks at the right";
    w.EvLButtonDown({320, 10});  // "S Units"
    EXPECT_EQ(g.grid_horz, 1);
    EXPECT_EQ(pixelAt(image(), 300, dbm20), Black);
    EXPECT_EQ(pixelAt(image(), 300, s16), LtYellow);
    EXPECT_EQ(pixelAt(image(), 32, dbm20), LtYellow) << "dBm ticks at the left";
}

TEST_F(SweepWindow, FinishedSweepShowsItsTraceAndTheButton) {
    TBandSweep& w = finished();
    const LiveTrace& t = w.liveTrace();
    // Each segment starts on its column (those on the grid's vertical lines prove nothing).
    for (int k : {1, 2, 4, 5, 7, 8, 10, 11})
        EXPECT_EQ(pixelAt(image(), 30 + 25 * k, levelY(t.dplot[k])), LtYellow) << k;
    EXPECT_EQ(pixelAt(image(), 30 + 25 * 1, levelY(t.dplot[2])), Black);
    EXPECT_EQ(t.dplot[12], g.bs_data[12]);
    EXPECT_EQ(pixelAt(image(), 200, levelY(110)), Black);
    EXPECT_EQ(pixelAt(image(), 201, 17), LtRed) << "the SWEEP button is up";
}

TEST_F(SweepWindow, SweepButtonStartsTheNextSweepWithTheSameSettings) {
    TBandSweep& w = finished();
    const std::size_t dialogs = pf.dlg.bandSweepShown.size();
    w.EvLButtonDown({200, 10});
    EXPECT_EQ(w.drag(), 2);
    EXPECT_EQ(pixelAt(image(), 201, 17), LtBlue);
    w.EvLButtonUp({200, 10});
    EXPECT_EQ(g.band_sweep, 1) << "command 880 started the sweep";
    EXPECT_EQ(pf.dlg.bandSweepShown.size(), dialogs) << "no dialog for a restart";
    EXPECT_EQ(window(), &w);
    ASSERT_FALSE(words('R').empty());
    EXPECT_EQ(words('R').back(), wordOf(14187500));
}

TEST_F(SweepWindow, EnterKeyUpRestartsLikeTheButton) {
    TBandSweep& w = finished();
    w.EvKeyDown(13);
    EXPECT_EQ(pixelAt(image(), 201, 17), LtBlue);
    w.EvKeyUp(13);
    EXPECT_EQ(g.band_sweep, 1);
    EXPECT_EQ(g.bs_data_cnt, 0);
}

TEST_F(SweepWindow, DuringASweepOnlyStopKeysAndClicksAct) {
    startSweep("14200");
    tick();
    TBandSweep& w = *window();
    w.EvKeyDown(40);
    EXPECT_EQ(w.zoomView().dsteps[0], 100);
    EXPECT_EQ(w.zoomView().fspan, 100000);
    EXPECT_EQ(g.band_sweep, 1);
    w.EvMouseMove({55, 100});
    EXPECT_EQ(g.pending_freq, 0);

    // A click on the SWEEP button stops the sweep and nothing else.
    w.EvLButtonDown({200, 10});
    EXPECT_EQ(g.band_sweep, 2);
    EXPECT_EQ(w.drag(), 0);
    w.EvLButtonUp({200, 10});
    EXPECT_EQ(g.band_sweep, 2);
    tick();
    EXPECT_EQ(g.band_sweep, 3);
    EXPECT_EQ(g.bs_data_cnt, 1);
}

TEST_F(SweepWindow, EscStopsAContinuousSweepAndCountsEveryStoredPoint) {
    startSweep("14200", 3, 4, 3);  // 100 steps, medium decay
    tick();
    ASSERT_TRUE(runUntil([this] { return g.bs_data_cnt == 0; })) << "a whole pass, then the wrap";
    pf.radio.queue(40);
    tick();
    ASSERT_TRUE(runUntil([this] { return g.bs_data_cnt >= 20; })) << "20 points of the next pass";
    ASSERT_EQ(g.band_sweep, 1);
    window()->EvKeyDown(27);
    EXPECT_EQ(g.band_sweep, 2);
    EXPECT_EQ(g.bs_data_cnt, 101) << "the old pass's points count too";
    EXPECT_EQ(window()->zoomView().zoom, 0);
}

TEST_F(SweepWindow, ArrowsZoomAndScrollAFinishedSweepAndEscZoomsOut) {
    startSweep("14200");  // 100 steps at 1000 Hz
    tickUntilEnded();
    TBandSweep& w = *window();
    w.EvKeyDown(40);
    EXPECT_EQ(w.zoomView().zoom, 1);
    EXPECT_EQ(w.zoomView().fspan, 50000);
    w.EvKeyDown(39);
    EXPECT_EQ(w.zoomView().fcenter, 14225000);
    // The zoomed trace starts at the view's first point, 14200 kHz (point 50), 6 pixels a point.
    EXPECT_EQ(pixelAt(image(), 30, levelY(g.bs_data[50])), LtYellow);
    EXPECT_EQ(pixelAt(image(), 36, levelY(g.bs_data[51])), LtYellow);
    EXPECT_EQ(pixelAt(image(), 36, levelY(g.bs_data[50])), Black);
    w.EvKeyDown(38);
    EXPECT_EQ(w.zoomView().zoom, 0);
    w.EvKeyDown(40);
    w.EvKeyDown(40);
    w.EvKeyDown(27);
    EXPECT_EQ(w.zoomView().zoom, 0);
    EXPECT_EQ(w.zoomView().fcenter, 14200000);
    EXPECT_EQ(w.zoomView().fspan, 100000);
    EXPECT_EQ(g.band_sweep, 3) << "Esc after a sweep only zooms out";
}

TEST_F(SweepWindow, LosingTheFocusStoresThePosition) {
    TBandSweep& w = finished();
    w.move(210, 130);
    w.EvKillFocus();
    EXPECT_EQ(g.sweep_win_x, w.frameGeometry().x());
    EXPECT_EQ(g.sweep_win_y, w.frameGeometry().y());
    EXPECT_EQ(g.sweep_win_x, 210);
}

// A zoomed trace draws each point over its own frequency: the peak's column is the one a click
// tunes to the peak's frequency, at every zoom level.
TEST_F(SweepWindow, AZoomedPeakIsDrawnInTheColumnThatTunesToIt) {
    levelAfterRetune = [](int n) { return n == 60 ? 10 : 50 + 3 * (n % 2); };  // point 60: 14210 kHz
    startSweep("14200");                                                       // 100 steps at 1000 Hz
    tickUntilEnded();
    ASSERT_EQ(g.bs_data[60], 10);
    TBandSweep& w = *window();
    const struct {
        int zoom, peakX;  // 50 steps at 6 pixels from point 25; 25 steps at 12 pixels from point 38
    } cases[] = {{1, 30 + 6 * 35}, {2, 30 + 12 * 22}};
    for (const auto& c : cases) {
        w.EvKeyDown(40);
        ASSERT_EQ(w.zoomView().zoom, c.zoom);
        std::vector<int> lit;
        for (int x = kGridLeft; x <= kGridRight; ++x)
            if (pixelAt(image(), x, levelY(10)) == LtYellow && (x - kGridLeft) % (kGridWidth / 4) != 0)
                lit.push_back(x);  // the grid's vertical lines left out
        EXPECT_EQ(lit, std::vector<int>{c.peakX}) << "zoom " << c.zoom;
        pf.radio.clearRecord();
        w.EvLButtonDown({c.peakX, levelY(10)});
        w.EvLButtonUp({c.peakX, levelY(10)});
        EXPECT_EQ(words('R'), std::vector<std::uint32_t>{wordOf(14210000)}) << "zoom " << c.zoom;
        pf.radio.queue(40);
        tick();
    }
}

// After a sweep the receiver is retuned (bs_center_freq follows it): the window goes on
// showing and tuning the trace it has, measured around 14,100 kHz, until the next sweep starts.
TEST_F(SweepWindow, RetuningAfterASweepLeavesTheTraceWhereItWasMeasured) {
    DFrame& f = d();
    startSweep("14100");  // 100 kHz at 1000 Hz: 14,050 to 14,150 kHz
    tickUntilEnded();
    ASSERT_EQ(g.band_sweep, sweep::Finished);
    TBandSweep& w = *window();
    f.EvKeyDown(38, 1, 0);  // Up in the main window
    f.EvKeyUp(38, 1, 0);
    ASSERT_NE(g.bs_center_freq, 14100000) << "the next sweep's centre follows the receiver";
    const auto labels = [&] {
        std::vector<std::string> t;
        for (const PlacedText& l : frequencyLabels(w.zoomView().fcenter, w.zoomView().fspan, 0, 0))
            t.push_back(l.text);
        return t;
    };
    w.EvKeyDown(40);  // zoom in: 50 steps around the measured centre
    EXPECT_EQ(labels(), (std::vector<std::string>{"14075.0", "14087.5", "14100.0", "14112.5", "14125.0"}));
    EXPECT_GT(yellowIn(area(kGridLeft + 2, levelY(49), kGridRight - 2, levelY(54) + 1)), 200)
        << "the zoomed trace is drawn";
    w.EvKeyDown(27);
    EXPECT_EQ(labels(), (std::vector<std::string>{"14050.0", "14075.0", "14100.0", "14125.0", "14150.0"}));
    pf.radio.clearRecord();
    w.EvLButtonDown({kGridLeft + kGridWidth / 2, 100});
    w.EvLButtonUp({kGridLeft + kGridWidth / 2, 100});
    EXPECT_EQ(words('R'), std::vector<std::uint32_t>{wordOf(14100000)}) << "a click at the centre";
}
