// The sweep window's arithmetic: folding points into columns, the decay of continuous sweeps,
// the zoom and scroll steps, the finished traces, the pointer's frequency and the labels.
#include "windows/rules/band_sweep_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/window_globals.h"

namespace {
// Feeds a running trace points 1..steps of a pass; returns how many points each column took
// until it was complete.
std::vector<int> pointsPerColumn(LiveTrace& t, int steps) {
    std::vector<int> taken;
    int since = 0;
    for (int i = 1; i <= steps; ++i) {
        ++since;
        if (t.add(70, 70, 1).columnDone) {
            taken.push_back(since);
            since = 0;
        }
    }
    return taken;
}
}  // namespace

TEST(SweepFolding, MorePointsThanPixelsSpreadTheFractionInThirds) {
    const struct {
        int steps;
        int ipts, extra;
        std::vector<int> pattern;
    } cases[] = {{500, 1, 2, {1, 1, 3}}, {400, 1, 1, {1, 1, 2}}};
    for (const auto& c : cases) {
        LiveTrace t;
        t.start(c.steps);
        EXPECT_EQ(t.fold.ipts, c.ipts) << c.steps;
        EXPECT_EQ(t.fold.extra, c.extra) << c.steps;
        EXPECT_EQ(t.fold.pixels, 1.0f);
        const std::vector<int> taken = pointsPerColumn(t, c.steps);
        ASSERT_EQ(taken.size(), 300u) << c.steps;  // the pass fills the grid exactly
        for (std::size_t k = 0; k < taken.size(); ++k)
            ASSERT_EQ(taken[k], c.pattern[k % 3]) << c.steps << " column " << k;
        EXPECT_EQ(t.pt_cnt, 0) << "the row starts again at the left";
    }
    EXPECT_NEAR(foldingFor(500).pts, 1.667f, 0.001f);
    EXPECT_NEAR(foldingFor(400).pts, 1.333f, 0.001f);
}

TEST(SweepFolding, FewerPointsThanPixelsSpanSeveralPixelsAndEndOnTheRightEdge) {
    const struct {
        int steps;
        float pixels;
    } cases[] = {{250, 1.2f}, {12, 25.0f}, {125, 2.4f}, {300, 1.0f}};
    for (const auto& c : cases) {
        LiveTrace t;
        t.start(c.steps);
        EXPECT_FLOAT_EQ(t.fold.pixels, c.pixels) << c.steps;
        EXPECT_EQ(columnX(t.fold.pixels, c.steps), kGridRight) << c.steps;
        int drawn = 0;
        for (int i = 1; i <= c.steps; ++i) drawn += t.add(50, 50, 1).drawn.has_value();
        EXPECT_EQ(drawn, c.steps) << "the last column is drawn too";
        EXPECT_EQ(t.pt_cnt, 0) << c.steps;
    }
}

TEST(SweepFolding, AColumnShowsTheStrongestOfItsPoints) {
    LiveTrace t;
    t.start(500);
    // The row's first column takes point 0 and point 1.
    EXPECT_EQ(t.add(40, 50, 1).drawn, (TraceSegment{0, 50, 1, 40}));
    EXPECT_EQ(t.add(90, 50, 1).drawn, (TraceSegment{1, 40, 2, 90}));
    // The third column folds three points.
    EXPECT_FALSE(t.add(80, 50, 1).drawn);
    EXPECT_FALSE(t.add(20, 50, 1).drawn);
    EXPECT_EQ(t.add(70, 50, 1).drawn, (TraceSegment{2, 90, 3, 20}));
}

TEST(SweepDecay, AWeakerLevelApproachesTheOldOneByType) {
    const struct {
        int type, fresh, old, result;
    } cases[] = {
        {1, 60, 40, 60},  // a single sweep never decays
        {2, 60, 40, 42},   {3, 60, 40, 45},  {4, 60, 40, 50},
        {2, 100, 95, 97},  {4, 100, 95, 97},  // within 10 %: halfway for every type
        {2, 100, 99, 100},                    // within 1 %: the new level
        {2, 30, 40, 30},   {3, 40, 40, 40},   // stronger or equal: at once
        {2, 60, -1, 60},                      // nothing drawn there before
    };
    for (const auto& c : cases)
        EXPECT_EQ(decayed(c.type, c.fresh, c.old), c.result) << c.type << " " << c.fresh << " " << c.old;
}

TEST(SweepDecay, ASecondPassErasesJustAheadAndDecaysOverTheFirst) {
    LiveTrace t;
    t.start(12);
    for (int i = 1; i <= 12; ++i) t.add(40, 40, 2);
    ASSERT_EQ(t.pt_cnt, 0);
    const TraceUpdate u = t.add(80, 60, 2);
    EXPECT_EQ(u.erased, (std::vector<TraceSegment>{{0, 40, 1, 40}, {1, 40, 2, 40}}));
    EXPECT_EQ(u.drawn, (TraceSegment{0, 60, 1, 44}));  // (80 + 9 * 40) / 10
    EXPECT_EQ(t.add(80, 60, 1).erased.size(), 0u) << "a single sweep erases nothing";
}

TEST(SweepZoom, DownArrowFollowsTheTableToTwentyFiveSteps) {
    ZoomView v;
    resetZoom(v, 5000, 14200000, 500000);
    const int expected[] = {2500, 1000, 500, 250, 125, 50, 25};
    for (int shown : expected) {
        ASSERT_TRUE(zoomIn(v, 14200000, 100));
        EXPECT_EQ(v.dsteps[v.zoom], shown);
        EXPECT_EQ(v.fspan, shown * 100);
    }
    EXPECT_EQ(v.zoom, 7);
    const ZoomView before = v;
    EXPECT_FALSE(zoomIn(v, 14200000, 100)) << "at 25 shown steps nothing happens";
    EXPECT_EQ(v.zoom, before.zoom);
    EXPECT_EQ(v.fspan, before.fspan);
    EXPECT_EQ(v.fcenter, before.fcenter);
}

TEST(SweepZoom, TwelveStepsKeepTheWholeSweepAndOnlyRecentre) {
    ZoomView v;
    resetZoom(v, 12, 7100000, 25000);
    EXPECT_TRUE(zoomIn(v, 7100000, 2000));
    EXPECT_EQ(v.zoom, 0);
    EXPECT_EQ(v.dsteps[0], 12);
    EXPECT_EQ(v.fcenter, 7100000);
    EXPECT_EQ(v.fspan, 24000);
}

TEST(SweepZoom, ScrollingStaysInsideTheSweepAndZoomSnapsToTheSpansGrid) {
    const i32 c = 14200000;
    ZoomView v;
    resetZoom(v, 100, c, 100000);
    EXPECT_FALSE(scrollRight(v, c, 100000)) << "no scrolling at the whole sweep";
    ASSERT_TRUE(zoomIn(v, c, 1000));  // 50 steps
    EXPECT_EQ(v.fcenter, c);
    EXPECT_TRUE(scrollRight(v, c, 100000));
    EXPECT_EQ(v.fcenter, c + 25000);
    EXPECT_TRUE(scrollRight(v, c, 100000));
    EXPECT_EQ(v.fcenter, c + 25000) << "the right edge of the sweep";
    ASSERT_TRUE(zoomIn(v, c, 1000));  // 25 steps, still centred where it was
    EXPECT_EQ(v.fcenter, c + 25000);
    ASSERT_TRUE(zoomOut(v, c, 1000));
    EXPECT_EQ(v.fspan, 50000);
    EXPECT_EQ(v.fcenter, c + 25000);
    EXPECT_TRUE(scrollLeft(v, c, 100000));
    EXPECT_TRUE(scrollLeft(v, c, 100000));
    EXPECT_EQ(v.fcenter, c - 25000);
    EXPECT_TRUE(scrollLeft(v, c, 100000)) << "at the left edge it only repaints";
    EXPECT_EQ(v.fcenter, c - 25000);
    ASSERT_TRUE(zoomOut(v, c, 1000));
    EXPECT_EQ(v.zoom, 0);
    EXPECT_EQ(v.fcenter, c);
    EXPECT_EQ(v.fspan, 100000);
    EXPECT_FALSE(zoomOut(v, c, 1000));
}

TEST(SweepTraces, KeptTraceStopsAtTheFirstEmptyColumn) {
    int dplot[kPlotColumns];
    std::fill(std::begin(dplot), std::end(dplot), -1);
    for (int k = 0; k <= 5; ++k) dplot[k] = 10 * k;
    const auto points = keptTrace(dplot, 25.0f);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.back(), (TracePoint{5, 50}));
}

TEST(SweepTraces, ZoomedTraceStartsAtTheViewsFirstPoint) {
    std::vector<int> levels(kSweepPoints, -1);
    for (int i = 0; i <= 100; ++i) levels[static_cast<std::size_t>(i)] = i;
    ZoomView v;
    resetZoom(v, 100, 14200000, 100000);
    zoomIn(v, 14200000, 1000);  // 50 steps around the centre: points 25 to 75
    const auto points = zoomedTrace(levels.data(), kSweepPoints, 101, 100, 14200000, 1000, v, foldingFor(50));
    ASSERT_EQ(points.size(), 51u);
    EXPECT_EQ(points[0], (TracePoint{0, 25}));
    EXPECT_EQ(points[1], (TracePoint{1, 26}));
    EXPECT_EQ(points[50], (TracePoint{50, 75}));
    // Fewer points stored than the view begins at: nothing.
    EXPECT_TRUE(zoomedTrace(levels.data(), kSweepPoints, 20, 100, 14200000, 1000, v, foldingFor(50)).empty());
}

TEST(SweepTraces, AZoomedColumnOfSeveralPointsShowsTheirMinimum) {
    std::vector<int> levels(kSweepPoints, -1);
    std::fill(levels.begin(), levels.begin() + 5001, 90);
    levels[2002] = 30;  // in the first column: points 2000 to 2002
    levels[2003] = 20;  // in the second: 2003 to 2005
    ZoomView v;
    resetZoom(v, 5000, 14200000, 500000);
    zoomIn(v, 14200000, 100);
    zoomIn(v, 14200000, 100);  // 1000 steps shown, 3.33 points per column, from point 2000
    const auto points =
        zoomedTrace(levels.data(), kSweepPoints, 5001, 5000, 14200000, 100, v, foldingFor(1000));
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points[0].level, 30);
    EXPECT_EQ(points[1].level, 20);
    EXPECT_EQ(points[2].level, 90);
}

TEST(SweepPointer, ColumnGivesAFrequencyOnTheResolutionsGrid) {
    const struct {
        int x;
        i32 fcenter, fspan;
        int res;
        i32 hz;
    } cases[] = {{30, 14200000, 100000, 1000, 14150000},  {31, 14200000, 100000, 1000, 14150000},
                 {33, 14200000, 100000, 1000, 14151000},  {180, 14200000, 100000, 1000, 14200000},
                 {330, 14200000, 100000, 1000, 14250000}, {55, 14200000, 24000, 2000, 14190000}};
    for (const auto& c : cases) EXPECT_EQ(pointerFrequency(c.x, c.fcenter, c.fspan, c.res), c.hz) << c.x;
}

TEST(SweepPointer, ReadoutAndLabelsCarryTheTransverterOffset) {
    const Readout plain = pointerReadout(14151000, 0, 0);
    EXPECT_EQ(plain.value.x, kGridLeft + 194);
    EXPECT_EQ(plain.value.text, "14151.0");
    EXPECT_EQ(plain.blanks, 16);
    const Readout tvr = pointerReadout(14151000, 1, 100000000);
    EXPECT_EQ(tvr.value.x, kGridLeft + 188);
    EXPECT_EQ(tvr.value.text, "114151.0");
    EXPECT_EQ(tvr.blanks, 18);

    // The upper labels are raised by 50 Hz before rounding.
    const auto labels = frequencyLabels(14200000, 2500, 0, 0);
    const char* texts[] = {"14198.8", "14199.4", "14200.0", "14200.7", "14201.3"};
    const int xs[] = {8, 83, 158, 233, 307};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(labels[i].text, texts[i]) << i;
        EXPECT_EQ(labels[i].x, xs[i]) << i;
    }
    const auto shifted = frequencyLabels(14200000, 2500, 1, 100000000);
    EXPECT_EQ(shifted[2].text, "114200.0");
    EXPECT_EQ(shifted[2].x, 156);
}
