// The main window's own work on the radio's hot paths: one tuning step with its frame,
// acknowledgement, redraw and band memory; one telemetry tick with its meter update; the
// full repaint.
#include <benchmark/benchmark.h>

#include "bench_panel.h"
#include "support/sim_serial.h"

namespace {
constexpr unsigned kUp = 38;

// Up arrow: key-down and key-up, the telemetry byte between them outside the timing (it
// admits the next two steps). The frequency is put back now and then so it stays in band.
void stepLoop(benchmark::State& state, BenchPanel& p, const std::function<void()>& telemetryByte) {
    DFrame& d = p.d();
    int n = 0;
    for (auto _ : state) {
        d.EvKeyDown(kUp, 0, 0);
        state.PauseTiming();
        telemetryByte();
        if (++n % 256 == 0) {
            d.freq_a = d.freq_b = 14200000;
            p.pf.radio.clearRecord();
        }
        state.ResumeTiming();
        d.EvKeyUp(kUp, 0, 0);
    }
}

void BM_TuningStep(benchmark::State& state) {
    BenchPanel p;
    DFrame& d = p.online();
    d.freq_a = d.freq_b = 14200000;
    stepLoop(state, p, [&] {
        p.pf.radio.queue(60);
        d.EvTimer(2);
    });
    state.counters["wire_ms"] = 7.3;
}
BENCHMARK(BM_TuningStep)->Unit(benchmark::kMicrosecond);

// The same against the radio simulator behind the line.
void BM_TuningStepSimulator(benchmark::State& state) {
    BenchPanel p;
    SimSerial line;
    p.pf.radioDevice = &line;
    DFrame& d = p.d();
    d.com_port = 1;
    d.Set_radio_com();
    for (int i = 0; i < 10 && d.tlm_lock == 0; ++i) d.EvTimer(2);
    if (d.tlm_lock == 0) state.SkipWithError("the simulator never came on line");
    d.freq_a = d.freq_b = 14200000;
    stepLoop(state, p, [&] { d.EvTimer(2); });
}
BENCHMARK(BM_TuningStepSimulator)->Unit(benchmark::kMicrosecond);

// One tick taking one telemetry byte; the bytes alternate so the meter moves every time.
void tickLoop(benchmark::State& state, BenchPanel& p, const std::vector<int>& bytes) {
    DFrame& d = p.d();
    std::size_t i = 0;
    int n = 0;
    for (auto _ : state) {
        p.pf.radio.queue(bytes[i]);
        d.EvTimer(2);
        i = (i + 1) % bytes.size();
        if (++n % 4096 == 0) {
            state.PauseTiming();
            p.pf.radio.clearRecord();
            state.ResumeTiming();
        }
    }
}

void BM_TelemetryTickReceive(benchmark::State& state) {
    BenchPanel p;
    p.online();
    tickLoop(state, p, {40, 73, 55, 90, 128, 20, 129, 66});  // signal levels, squelch open and closed
}
BENCHMARK(BM_TelemetryTickReceive)->Unit(benchmark::kMicrosecond);

void BM_TelemetryTickTransmit(benchmark::State& state) {
    BenchPanel p;
    DFrame& d = p.online();
    d.pwr_out = 100;
    tickLoop(state, p, {135, 189, 214, 140, 180, 205, 138, 170, 210});  // ALC, forward, reflected
}
BENCHMARK(BM_TelemetryTickTransmit)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
    BenchPanel p;
    DFrame& d = p.online();
    d.Paint();  // the start-up block's first paint
    for (auto _ : state) d.PaintPanel();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
}  // namespace
