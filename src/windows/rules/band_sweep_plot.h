#pragma once
// The band sweep window's arithmetic, without the window: where levels and columns land on
// the grid, how points fold into columns while a sweep runs, how a continuous sweep decays
// what the previous pass drew, the zoom and scroll steps, the traces of a finished sweep, the
// pointer's frequency and the texts of the frequency axis and the read-out. Pure.
//
// Arithmetic on pixels per point and points per pixel is single precision, as the scale was
// designed with: 250 steps at 1.2 pixels end exactly on the grid's right edge.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/radio_types.h"

constexpr int kGridLeft = 30, kGridTop = 25, kGridRight = 330, kGridBottom = 305;
constexpr int kGridWidth = 300;                                      // pixels
constexpr int kGridHeight = 280;                                     // pixels
constexpr int kFullScale = 140;                                      // level units over the grid's height
constexpr float kDy = static_cast<float>(kGridHeight) / kFullScale;  // pixels per level unit
constexpr int kPlotColumns = 304;
constexpr int kZoomLevels = 10;
constexpr int kEmptyLevel = 128;  // a column's minimum before it has a point

// The y of level v (0 dBm at the top) and the x of trace column k.
int levelY(int v);
int columnX(float pixels, int k);

// How a number of steps maps onto the grid's columns. With more steps than pixels every
// column shows the strongest of `pts` points: `ipts` whole points, and every third column
// `extra` more, which spreads a fraction of a point per column in thirds. Otherwise every
// point spans `pixels` pixels.
struct Folding {
    float pts = 1.0f;
    float pixels = 1.0f;
    int ipts = 1;
    int extra = 1;
};
Folding foldingFor(int steps);

// Decay of a continuous sweep (types 2 slow, 3 medium, 4 fast): a level weaker than the one
// the previous pass drew there approaches it over several passes; a stronger or equal one,
// a single sweep or a column without an old level takes the new level at once.
int decayed(int type, int fresh, int old);

// A line on the grid from one trace column and level to another.
struct TraceSegment {
    int fromColumn, fromLevel, toColumn, toLevel;
    bool operator==(const TraceSegment&) const = default;
};

// What one new point of a running sweep draws: the old pass's segments just ahead erased
// (continuous types only) and the new segment, once its column is complete.
struct TraceUpdate {
    std::vector<TraceSegment> erased;
    std::optional<TraceSegment> drawn;
    bool columnDone = false;
};

// The trace of a running sweep, point by point.
struct LiveTrace {
    Folding fold;
    int pt_cnt = 0;  // the column the next segment starts from
    int t1 = 0;      // points folded into the column being collected
    int t2 = 1;      // column counter modulo 3: every third column takes `extra` more points
    int adj = 0;     // extra points the current column takes
    int max_y = kEmptyLevel;
    int dplot[kPlotColumns];  // level drawn at each column; -1 none

    LiveTrace() { start(0); }
    // A new sweep of `steps` steps: no columns drawn, the row at its start.
    void start(int steps);
    // The newest point `n` of the pass, whose first point is `first`.
    TraceUpdate add(int n, int first, int type);

private:
    TraceUpdate complete(int level, int type, TraceUpdate update);
};

// What a trace was measured with: the sweep's centre, span, resolution and steps, as they were
// when it started. The window keeps them until the next sweep starts, whatever the receiver is
// tuned to meanwhile.
struct MeasuredSweep {
    i32 centre = 0;
    i32 span = 0;
    int res = 0;
    int steps = 0;
};

// The part of the sweep shown: the zoom level, the steps shown at each level, and the centre
// and span of the window shown.
struct ZoomView {
    int zoom = 0;
    int dsteps[kZoomLevels]{};
    i32 fcenter = 0;
    i32 fspan = 0;
};

// The whole sweep.
void resetZoom(ZoomView& v, int steps, i32 centre, i32 span);
// The shown step count one zoom level in, or nothing where the zoom-in table ends.
std::optional<int> zoomInSteps(int shown);
// Down arrow: one level in where the table allows, the view recentred on the grid of its
// span; false when nothing at all happens (25 steps shown).
bool zoomIn(ZoomView& v, i32 centre, int res);
// Up arrow: one level out; false at the whole sweep.
bool zoomOut(ZoomView& v, i32 centre, int res);
// Left and right arrows: half a view, while the view stays inside the sweep. False at the
// whole sweep, where they do nothing; true (repaint) otherwise, moved or not.
bool scrollLeft(ZoomView& v, i32 centre, i32 span);
bool scrollRight(ZoomView& v, i32 centre, i32 span);

// A point of a trace to draw: column and level, joined in order.
struct TracePoint {
    int column, level;
    bool operator==(const TracePoint&) const = default;
};
// The whole finished sweep again, from the columns the running sweep drew.
std::vector<TracePoint> keptTrace(const int* dplot, float pixels);
// A zoomed view of a finished sweep from the stored levels; none when the view's first point
// lies outside them.
std::vector<TracePoint> zoomedTrace(const int* levels, int size, int count, int steps, i32 centre, int res,
                                    const ZoomView& v, const Folding& f);

// The receive frequency under pointer column x, on the resolution's grid.
i32 pointerFrequency(int x, i32 fcenter, i32 fspan, int res);

// A text and where it starts.
struct PlacedText {
    int x;
    std::string text;
};
// The read-out of a frequency over the grid: blanked first by `blanks` spaces at x, then the
// kilohertz with one decimal (the transverter offset included while it is on), then "kHz".
struct Readout {
    PlacedText value;
    int blanks;
};
Readout pointerReadout(i32 hz, int trans_on_off, i32 trans_offset);
constexpr int kReadoutY = kGridTop - 18;
constexpr int kReadoutUnitX = kGridLeft + 235;
constexpr int kReadoutClearX = kGridLeft + 188;
constexpr int kReadoutClearBlanks = 26;

// The five labels under the grid for the view shown, in kilohertz with one decimal.
std::array<PlacedText, 5> frequencyLabels(i32 fcenter, i32 fspan, int trans_on_off, i32 trans_offset);
