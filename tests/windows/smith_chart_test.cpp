#include "windows/smith_chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <vector>

#include "panel/colours.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"
#include "windows/rules/smith_geometry.h"

using namespace smith;

TEST(SmithGeometry, BandOfANewWindow) {
    const struct {
        i32 hz;
        int band;
    } cases[] = {{-29296, 0},   {0, 0},        {2999999, 0},  {3000000, 1},  {5999999, 1},  {6000000, 2},
                 {14200000, 4}, {23999999, 7}, {24000000, 8}, {30000000, 8}, {404970703, 8}};
    for (const auto& c : cases) EXPECT_EQ(bandForFrequency(c.hz), c.band) << c.hz;
}

TEST(SmithGeometry, BandKeys) {
    const struct {
        int band;
        unsigned key;
        int after;
    } cases[] = {
        {0, 38, 8},  {8, 40, 0},  {4, 38, 3},  {4, 40, 5},   // Up and Down step round the list
        {6, 49, 0},  {0, 57, 8},  {2, 53, 4},                // "1" .. "9"
        {4, 48, -1}, {4, 97, -1}, {4, 13, -1}, {4, 37, -1},  // "0", the pad's "1", Enter, Left
    };
    for (const auto& c : cases) EXPECT_EQ(bandAfterKey(c.band, c.key), c.after) << c.band << " " << c.key;
}

TEST(SmithGeometry, PointsCirclesAndCrosses) {
    EXPECT_EQ(chartPoint(0.0, 0.0), QPoint(144, 138));
    EXPECT_EQ(chartPoint(1.0, 0.0), QPoint(264, 138));
    // A quarter turn as stored (a float a little above pi/2) has a cosine just below zero:
    // truncated, it lands one pixel left of straight above the centre.
    EXPECT_EQ(chartPoint(0.5f, 1.57079637f), QPoint(143, 78));
    EXPECT_EQ(chartPoint(0.5, 1.5707963), QPoint(144, 78));
    EXPECT_EQ(chartPoint(0.5f, -1.57079637f), QPoint(143, 197));

    // Every circle starts at the right end of the real axis and tops out at its own height.
    const QPoint tops[] = {{144, 18}, {174, 48}, {204, 78}, {234, 108}};
    for (int i = 0; i < 4; ++i) {
        const std::vector<QPoint> path = circlePath(kCircles[i].centreX, kCircles[i].radius);
        ASSERT_EQ(path.size(), 362u);
        EXPECT_EQ(path[0], QPoint(264, 138)) << i;
        EXPECT_EQ(path[1], QPoint(264, 138)) << i;
        EXPECT_EQ(path[91], tops[i]) << i;
    }

    const std::vector<QPoint> cross = crossPath({50, 60});
    const std::vector<QPoint> expected = {{48, 58}, {52, 62}, {50, 60}, {48, 62}, {52, 58}, {50, 60}};
    EXPECT_EQ(cross, expected);
}

TEST(SmithGeometry, CaptionsBesideTheTraceEnds) {
    EXPECT_EQ(lowCaption({100, 50}), QPoint(110, 43));
    EXPECT_EQ(lowCaption({144, 50}), QPoint(114, 43));  // from the centre on: to the left
    // "High" takes the side "Low" took
    EXPECT_EQ(highCaption({100, 50}, {200, 90}), QPoint(210, 83));
    EXPECT_EQ(highCaption({200, 50}, {100, 90}), QPoint(70, 83));
}

namespace {
struct Table {
    ANT_IMP t[kAntImpRecords]{};
    int n = 0;
    Table& add(int port, i32 freq, float rho = 0.5f, float phase = 0.0f) {
        t[n++] = {port, freq, rho, phase};
        return *this;
    }
    Table() {
        for (ANT_IMP& e : t) e = {1, 0, 0.0f, 0.0f};
    }
};
}  // namespace

TEST(SmithGeometry, TraceOfOnePortInOneBand) {
    Table tab;
    tab.add(1, 0)                 // empty, below every band
        .add(1, 11000000, 0.1f)   // below the band: skipped
        .add(2, 12500000, 0.75f)  // the other port
        .add(1, 12500000, 0.25f)
        .add(2, 16000000, 0.9f)  // the other port above the band does not end the trace
        .add(1, 14000000, 0.5f)
        .add(1, 15500000, 0.1f)   // above the band: the trace ends
        .add(1, 13000000, 1.0f);  // (only an unsorted table has more in the band)
    const std::vector<QPoint> points = tracePoints(tab.t, 1, kLowerLimit[4], kUpperLimit[4]);
    const std::vector<QPoint> expected = {{174, 138}, {204, 138}};
    EXPECT_EQ(points, expected);

    const std::vector<QPoint> portB = tracePoints(tab.t, 2, kLowerLimit[4], kUpperLimit[4]);
    EXPECT_EQ(portB, std::vector<QPoint>{QPoint(234, 138)});
}

TEST(SmithGeometry, MeasurementAt2980kHzInTheFirstTwoBands) {
    Table tab;
    tab.add(1, 2980000);
    for (int band = 0; band < kBandCount; ++band)
        EXPECT_EQ(tracePoints(tab.t, 1, kLowerLimit[band], kUpperLimit[band]).size(), band <= 1 ? 1u : 0u)
            << band;
}

namespace {
// A chart on its own, rendered from its own paint handler.
class SmithChartWindow : public ::testing::Test {
protected:
    AppGlobals g;
    std::unique_ptr<TSmithChart> chart;

    TSmithChart& open(i32 freq) {
        g.smith_chart_freq = freq;
        chart = std::make_unique<TSmithChart>(g);
        return *chart;
    }
    QImage image() { return chart->grab().toImage(); }
    void press(Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QKeySequence(key).toString());
        QApplication::sendEvent(chart.get(), &down);
    }
};

// Where the fixed captions go.
const QRect kNoData = area(78, 78, 160, 90);
QRect bandRow(int i) {
    return area(285, 60 + 19 * i, 345, 60 + 19 * i + 11);
}
}  // namespace

TEST_F(SmithChartWindow, CirclesAxisAndFixedCaptions) {
    open(14200000);
    const QImage img = image();
    EXPECT_EQ(pixelAt(img, 20, 280), Black);
    for (const QPoint& top : {QPoint(144, 18), QPoint(174, 48), QPoint(204, 78), QPoint(234, 108)})
        EXPECT_EQ(pixelAt(img, top.x(), top.y()), LtGreen) << top.x();
    EXPECT_EQ(pixelAt(img, 264, 138), LtGreen);  // the axis stops short of the circles' common point
    for (int x : {24, 100, 200, 263}) EXPECT_EQ(pixelAt(img, x, 138), LtYellow) << x;

    EXPECT_GT(countOf(img, area(14, 132, 24, 138), LtYellow), 0);    // "0"
    EXPECT_GT(countOf(img, area(268, 130, 280, 138), LtYellow), 0);  // "oo"
    EXPECT_GT(countOf(img, area(102, 3, 240, 14), LtYellow), 0);     // "I n d u c t a n c e"
    EXPECT_GT(countOf(img, area(99, 259, 240, 270), LtYellow), 0);   // "C a p a c i t a n c e"
    EXPECT_GT(countOf(img, area(259, 10, 355, 21), LtCyan), 0);      // "Display Band Data"
    EXPECT_GT(countOf(img, area(259, 40, 355, 51), LtCyan), 0);      // "up/down arrows)"

    // No data: the notice, and no other red in the chart.
    EXPECT_GT(countOf(img, kNoData, LtRed), 0);
    EXPECT_EQ(countOf(img, area(0, 0, 280, 300), LtRed), countOf(img, kNoData, LtRed));
}

TEST_F(SmithChartWindow, AntennaCaptionFollowsThePortShown) {
    open(14200000);
    const QRect caption = area(2, 3, 80, 14);
    g.ai_ant = 1;
    const QImage a = image().copy(caption);
    g.ai_ant = 2;
    const QImage b = image().copy(caption);
    EXPECT_GT(countOf(a, a.rect(), LtYellow), 0);
    EXPECT_GT(countOf(b, b.rect(), LtYellow), 0);
    EXPECT_NE(a, b);
}

TEST_F(SmithChartWindow, TraceWithCrossesAndEndCaptions) {
    // Two measurements right of the centre, one above the other, so the line between them
    // stays clear of the captions to their left.
    const QPoint first(238, 86), last(238, 189);
    const QRect low = area(208, 79, 230, 90), high = area(208, 182, 230, 193);
    g.ant_imp[0] = {1, 14100000, 0.9f, 0.5f};
    g.ant_imp[1] = {1, 14200000, 0.9f, -0.5f};
    g.ai_ant = 1;
    open(14200000);
    ASSERT_EQ(chartPoint(0.9f, 0.5f), first);
    ASSERT_EQ(chartPoint(0.9f, -0.5f), last);

    QImage img = image();
    for (const QPoint& p : {first, last})
        for (const QPoint& corner : crossPath(p))
            EXPECT_EQ(pixelAt(img, corner.x(), corner.y()), LtRed) << corner.x() << "," << corner.y();
    EXPECT_EQ(pixelAt(img, 238, 150), LtRed);  // the line between them
    EXPECT_GT(countOf(img, low, LtRed), 0);
    EXPECT_GT(countOf(img, high, LtRed), 0);
    EXPECT_EQ(countOf(img, kNoData, LtRed), 0);

    // One point: "Low" only.
    g.ant_imp[1].port = 2;
    img = image();
    EXPECT_GT(countOf(img, low, LtRed), 0);
    EXPECT_EQ(countOf(img, high, LtRed), 0);
    EXPECT_NE(pixelAt(img, 238, 150), LtRed);
}

TEST_F(SmithChartWindow, MeasurementAt2980kHzShowsInBands1And2) {
    g.ant_imp[0] = {1, 2980000, 0.8f, -1.57079637f};
    g.ai_ant = 1;
    open(2980000);
    const QPoint corner = crossPath(chartPoint(0.8f, -1.57079637f))[0];
    for (int band = 0; band < 3; ++band) {
        chart->band_idx = band;
        const QImage img = image();
        EXPECT_EQ(pixelAt(img, corner.x(), corner.y()), band <= 1 ? LtRed : Black) << band;
        EXPECT_EQ(countOf(img, kNoData, LtRed) > 0, band == 2) << band;
    }
}

TEST_F(SmithChartWindow, KeysChooseTheBand) {
    open(14200000);
    EXPECT_EQ(chart->band_idx, 4);
    const struct {
        Qt::Key key;
        int band;
    } steps[] = {{Qt::Key_Down, 5}, {Qt::Key_Up, 4}, {Qt::Key_1, 0}, {Qt::Key_Up, 8}, {Qt::Key_Down, 0},
                 {Qt::Key_9, 8},    {Qt::Key_A, 8},  {Qt::Key_0, 8}, {Qt::Key_3, 2}};
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(chart->band_idx, s.band) << s.key;
    }
    const QImage img = image();
    for (int i = 0; i < kBandCount; ++i) {
        EXPECT_EQ(countOf(img, bandRow(i), LtRed) > 0, i == 2) << i;
        EXPECT_EQ(countOf(img, bandRow(i), White) > 0, i != 2) << i;
    }
}

namespace {
class SmithChartDisplay : public PanelFixture {
protected:
    void closeChart() {
        g.SmithChartPtr->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
}  // namespace

TEST_F(SmithChartDisplay, OpensOnceAndKeepsItsBand) {
    DFrame& d = panel();
    g.smith_win_x = 200;
    g.smith_win_y = 120;
    d.freq_a = 21100000;
    d.CmAntAIDsp();
    TSmithChart* chart = g.SmithChartPtr;
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("ZT640R Smith Chart"));
    EXPECT_EQ(chart->frameGeometry().topLeft(), QPoint(200, 120));
    EXPECT_EQ(chart->size(), QSize(360, 300));
    EXPECT_EQ(chart->band_idx, 7);

    chart->EvKeyDown(40);
    d.freq_a = 3500000;
    d.CmAntAIDsp();
    EXPECT_EQ(g.SmithChartPtr, chart);
    EXPECT_EQ(g.smith_chart_freq, 3500000);
    EXPECT_EQ(chart->band_idx, 8);

    // Leaving the window keeps its place for the next one.
    chart->move(230, 140);
    chart->EvKillFocus();
    EXPECT_EQ(g.smith_win_x, 230);
    EXPECT_EQ(g.smith_win_y, 140);
    chart->move(240, 150);
    closeChart();
    EXPECT_EQ(g.SmithChartPtr, nullptr);
    EXPECT_EQ(g.smith_win_x, 240);
    EXPECT_EQ(g.smith_win_y, 150);

    d.CmAntAIDsp();  // a new window chooses its band again
    ASSERT_NE(g.SmithChartPtr, nullptr);
    EXPECT_EQ(g.SmithChartPtr->band_idx, 1);
    EXPECT_EQ(g.SmithChartPtr->frameGeometry().topLeft(), QPoint(240, 150));
}

TEST_F(SmithChartDisplay, ClosingThePanelClosesTheChart) {
    panel().CmAntAIDsp();
    ASSERT_NE(g.SmithChartPtr, nullptr);
    exitPanel();
    EXPECT_EQ(g.SmithChartPtr, nullptr);
}
