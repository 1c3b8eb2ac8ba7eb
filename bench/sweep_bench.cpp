// The band sweep window: the newest point of a running 5001-point sweep, and the redraw of the
// finished sweep at every zoom level the window reaches with the down arrow (5000 steps
// shown down to 25: eight levels).
#include <benchmark/benchmark.h>

#include "bench_panel.h"
#include "windows/band_sweep_window.h"

namespace {
constexpr int kSteps = 5000;  // 5001 points

int levelOf(int i) {
    return 40 + (i * 37 + (i / 7) * 11) % 80;
}  // a ragged trace, never two equal in a row

// A window on a new sweep of 5000 steps around 14.2 MHz.
TBandSweep& newSweep(BenchPanel& p) {
    AppGlobals& g = p.g;
    if (!g.BandSweepPtr) g.BandSweepPtr = new TBandSweep(p.d(), g);
    g.bs_center_freq = 14200000;
    g.bs_res_band = 100;
    g.bs_freq_span = kSteps * g.bs_res_band;
    g.bs_sweep_type = 1;
    g.bs_data_steps = kSteps;
    g.bs_data_cnt = 0;
    std::fill(std::begin(g.bs_data), std::end(g.bs_data), -1);
    g.band_sweep = 0;
    g.BandSweepPtr->Paint(true);
    g.band_sweep = 1;
    return *g.BandSweepPtr;
}

void BM_SweepPoint(benchmark::State& state) {
    BenchPanel p;
    AppGlobals& g = p.g;
    TBandSweep* w = &newSweep(p);
    g.bs_data[g.bs_data_cnt++] = levelOf(0);
    for (auto _ : state) {
        if (g.bs_data_cnt > kSteps) {
            state.PauseTiming();
            w = &newSweep(p);
            g.bs_data[g.bs_data_cnt++] = levelOf(0);
            state.ResumeTiming();
        }
        g.bs_data[g.bs_data_cnt] = levelOf(g.bs_data_cnt);
        ++g.bs_data_cnt;
        w->Paint(false);
    }
}
BENCHMARK(BM_SweepPoint)->Unit(benchmark::kMicrosecond);

void BM_SweepFinishedRedraw(benchmark::State& state) {
    BenchPanel p;
    AppGlobals& g = p.g;
    TBandSweep* w = &newSweep(p);
    for (int i = 0; i <= kSteps; ++i) {
        g.bs_data[g.bs_data_cnt++] = levelOf(i);
        if (g.bs_data_cnt > 1) w->Paint(false);
    }
    g.band_sweep = 3;
    w->Paint(true);
    for (int z = 0; z < state.range(0); ++z) w->EvKeyDown(40);  // zoom in
    if (w->zoomView().zoom != state.range(0)) {
        state.SkipWithError("the window does not zoom that far");
        return;
    }
    for (auto _ : state) w->Paint(true);
    state.counters["shown_steps"] = w->zoomView().dsteps[w->zoomView().zoom];
}
BENCHMARK(BM_SweepFinishedRedraw)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
}  // namespace
