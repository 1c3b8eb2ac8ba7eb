#include "windows/rules/band_sweep_plot.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string formatted(const char* format, double value) {
    char s[40];
    std::snprintf(s, sizeof s, format, value);
    return s;
}

// The view's centre moved onto the grid of its own span around the sweep's centre.
void snapCentre(ZoomView& v, i32 centre) {
    const double k = static_cast<double>(static_cast<int>((centre - v.fcenter) * 2.0 / v.fspan));
    v.fcenter = static_cast<i32>(centre - v.fspan * k * 0.5);
}
}  // namespace

int levelY(int v) {
    return static_cast<int>(kGridTop + kDy * static_cast<float>(v));
}

int columnX(float pixels, int k) {
    return static_cast<int>(static_cast<float>(kGridLeft) + pixels * static_cast<float>(k));
}

Folding foldingFor(int steps) {
    Folding f;
    if (steps <= 0) return f;
    if (kGridWidth < steps) {
        f.pts = static_cast<float>(steps) / static_cast<float>(kGridWidth);
        f.pixels = 1.0f;
        f.ipts = static_cast<int>(f.pts);
        f.extra = f.pts - static_cast<float>(f.ipts) > 0.5f ? 2 : 1;
    } else {
        f.pixels = static_cast<float>(kGridWidth) / static_cast<float>(steps);
        f.pts = 1.0f;
    }
    return f;
}

int decayed(int type, int fresh, int old) {
    if (type < 2 || type > 4 || old == -1 || fresh <= old) return fresh;
    if (old < fresh - 0.1 * fresh) {
        if (type == 2) return (fresh + 9 * old) / 10;
        if (type == 3) return (fresh + 3 * old) / 4;
        return (fresh + old) / 2;
    }
    if (old < fresh - 0.01 * fresh) return (fresh + old) / 2;
    return fresh;
}

void LiveTrace::start(int steps) {
    fold = foldingFor(steps);
    std::fill(std::begin(dplot), std::end(dplot), -1);
    pt_cnt = 0;
    t1 = 0;
    t2 = 1;
    adj = 0;
    max_y = kEmptyLevel;
}

TraceUpdate LiveTrace::complete(int level, int type, TraceUpdate update) {
    const TracePoint from{pt_cnt, dplot[pt_cnt]};
    ++pt_cnt;
    const int x = columnX(fold.pixels, pt_cnt);
    const int value = decayed(type, level, dplot[pt_cnt]);
    if (x <= kGridRight) {
        update.drawn = TraceSegment{from.column, from.level, pt_cnt, value};
        dplot[pt_cnt] = value;
    }
    update.columnDone = true;
    return update;
}

TraceUpdate LiveTrace::add(int n, int first, int type) {
    TraceUpdate update;
    // Just ahead of the new pass, the previous one's segments go.
    if (type >= 2 && pt_cnt + 2 < kPlotColumns && dplot[pt_cnt + 1] != -1 && dplot[pt_cnt + 2] != -1) {
        if (pt_cnt == 0) update.erased.push_back({0, dplot[0], 1, dplot[1]});
        update.erased.push_back({pt_cnt + 1, dplot[pt_cnt + 1], pt_cnt + 2, dplot[pt_cnt + 2]});
    }
    if (pt_cnt + 1 >= kPlotColumns) return update;
    if (fold.pts > 1.0f) {
        if (pt_cnt == 0 && t1 == 0) {
            max_y = first;
            dplot[0] = first;
            t1 = 1;
        }
        if (n < max_y) max_y = n;
        if (++t1 < fold.ipts + adj) return update;
        update = complete(max_y, type, std::move(update));
        max_y = kEmptyLevel;
        t1 = 0;
        if (++t2 >= 3) {
            t2 = 0;
            adj = fold.extra;
        } else {
            adj = 0;
        }
    } else {
        if (pt_cnt == 0) dplot[0] = first;
        update = complete(n, type, std::move(update));
    }
    if (columnX(fold.pixels, pt_cnt) >= kGridRight) {
        pt_cnt = 0;
        t1 = 0;
        t2 = 1;
        adj = 0;
    }
    return update;
}

void resetZoom(ZoomView& v, int steps, i32 centre, i32 span) {
    std::fill(std::begin(v.dsteps), std::end(v.dsteps), 0);
    v.zoom = 0;
    v.dsteps[0] = steps;
    v.fcenter = centre;
    v.fspan = span;
}

std::optional<int> zoomInSteps(int shown) {
    static constexpr int kTable[][2] = {{5000, 2500}, {2500, 1000}, {2000, 1000}, {1000, 500},
                                        {500, 250},   {400, 200},   {250, 125},   {200, 100},
                                        {125, 50},    {100, 50},    {50, 25}};
    for (const auto& row : kTable)
        if (row[0] == shown) return row[1];
    return std::nullopt;
}

bool zoomIn(ZoomView& v, i32 centre, int res) {
    if (v.dsteps[v.zoom] == 25) return false;
    if (const auto next = zoomInSteps(v.dsteps[v.zoom]); next && v.zoom + 1 < kZoomLevels) {
        ++v.zoom;
        v.dsteps[v.zoom] = *next;
    }
    v.fspan = v.dsteps[v.zoom] * res;
    if (v.fspan != 0) snapCentre(v, centre);
    return true;
}

bool zoomOut(ZoomView& v, i32 centre, int res) {
    if (v.zoom <= 0) return false;
    v.dsteps[v.zoom] = 0;
    --v.zoom;
    v.fspan = v.dsteps[v.zoom] * res;
    if (v.zoom == 0)
        v.fcenter = centre;
    else if (v.fspan != 0)
        snapCentre(v, centre);
    return true;
}

bool scrollLeft(ZoomView& v, i32 centre, i32 span) {
    if (v.zoom <= 0) return false;
    if (v.fcenter - v.fspan >= centre - 0.5 * span) v.fcenter = static_cast<i32>(v.fcenter - 0.5 * v.fspan);
    return true;
}

bool scrollRight(ZoomView& v, i32 centre, i32 span) {
    if (v.zoom <= 0) return false;
    if (v.fcenter + v.fspan <= centre + 0.5 * span) v.fcenter = static_cast<i32>(v.fcenter + 0.5 * v.fspan);
    return true;
}

std::vector<TracePoint> keptTrace(const int* dplot, float pixels) {
    std::vector<TracePoint> points;
    if (dplot[0] == -1) return points;
    points.push_back({0, dplot[0]});
    for (int k = 1; k < kPlotColumns && static_cast<float>(k) * pixels <= static_cast<float>(kGridWidth);
         ++k) {
        if (dplot[k] == -1 || columnX(pixels, k) > kGridRight) break;
        points.push_back({k, dplot[k]});
    }
    return points;
}

std::vector<TracePoint> zoomedTrace(const int* levels, int size, int count, int steps, i32 centre, int res,
                                    const ZoomView& v, const Folding& f) {
    std::vector<TracePoint> points;
    if (res <= 0) return points;
    const auto at = [&](int j) { return j >= 0 && j < size ? levels[j] : -1; };
    const i32 q = (centre - v.fcenter) / res;
    float first = static_cast<float>((steps + 1) / 2 - q - (v.fspan / 2) / res);
    if (static_cast<int>(first) < 0 || static_cast<int>(first) > count - 1) return points;
    // Column k shows the point (or the strongest of the points) its frequency falls on, the
    // one a click there tunes to: the view's first point in column 0.
    for (int k = 0; static_cast<float>(k) * f.pixels <= static_cast<float>(kGridWidth); ++k) {
        const int i = static_cast<int>(first);
        if (at(i) == -1 || columnX(f.pixels, k) > kGridRight) break;
        int level = at(i);
        if (f.pts > 1.0f) {
            level = kEmptyLevel;
            const int end = static_cast<int>(first + f.pts);
            for (int j = i; j < end && at(j) != -1; ++j) level = std::min(level, at(j));
        }
        points.push_back({k, level});
        first += f.pts;
    }
    return points;
}

i32 pointerFrequency(int x, i32 fcenter, i32 fspan, int res) {
    const long long f = static_cast<long long>(fspan) * (x - kGridLeft) / kGridWidth;
    const long long s = static_cast<long long>(f + (fcenter - 0.5 * fspan) + 0.5 * res);
    return static_cast<i32>(res > 0 ? s - s % res : s);
}

Readout pointerReadout(i32 hz, int trans_on_off, i32 trans_offset) {
    if (trans_on_off == 1)
        return {{kGridLeft + 188, formatted("%8.1f", (static_cast<double>(hz) + trans_offset) / 1000.0)}, 18};
    return {{kGridLeft + 194, formatted("%7.1f", hz / 1000.0)}, 16};
}

std::array<PlacedText, 5> frequencyLabels(i32 fcenter, i32 fspan, int trans_on_off, i32 trans_offset) {
    const double c = fcenter, s = fspan;
    const double hz[5] = {c - 0.5 * s, c - 0.25 * s, c, c + 0.25 * s + 50, c + 0.5 * s + 50};
    const int x[5] = {kGridLeft - 22, kGridLeft + 53, kGridLeft + 128, kGridLeft + 203, kGridRight - 23};
    const bool tvr = trans_on_off == 1;
    std::array<PlacedText, 5> labels;
    for (int i = 0; i < 5; ++i) {
        const double khz = hz[i] / 1000.0 + (tvr ? trans_offset / 1000.0 : 0.0);
        labels[static_cast<std::size_t>(i)] = {tvr ? x[i] - 2 : x[i],
                                               formatted(tvr ? "%8.1f" : "%7.1f", khz)};
    }
    return labels;
}
