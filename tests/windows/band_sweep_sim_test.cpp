// A whole band sweep against the radio simulator: the panel comes on line, sweeps 25 kHz
// around a carrier of the simulated band, finds the carrier, and leaves the radio as the
// operator had it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "sim/tuning_word.h"
#include "support/simulator_fixture.h"

using SweepAgainstSimulator = SimulatorFixture;

TEST_F(SweepAgainstSimulator, SweepFindsTheCarrierAndRestoresTheRadio) {
    DFrame& f = connectedToSimulator();
    for (int i = 0; i < 10 && f.tlm_lock == 0; ++i) f.EvTimer(timer_id::Telemetry);
    ASSERT_EQ(f.tlm_lock, 40) << "the radio came on line";

    // The lone carrier of the simulated band's 40 m band.
    const auto& stations = line.sim.band().stations();
    const auto carrier = std::find_if(stations.begin(), stations.end(), [](const zt640sim::Station& s) {
        return s.widthHz == 0 && s.carrierHz > 7000000 && s.carrierHz < 7300000;
    });
    ASSERT_NE(carrier, stations.end());
    const i32 centre = static_cast<i32>(carrier->carrierHz / 1000) * 1000;
    f.freq_a = f.freq_b = centre;

    pf.dlg.bandSweepAnswers.push_back([centre](TSweepStruct& r) {
        std::snprintf(r.cfreq, sizeof r.cfreq, "%d", centre / 1000);
        r.span1 = 1;
        r.span3 = 0;
        r.res2 = 1;  // 200 Hz
        r.res4 = 0;
        return true;
    });
    f.CmSpBandSweep();
    ASSERT_EQ(g.band_sweep, 1);
    // The telemetry tick every 50 ms of the simulator's time (ten reads), the sweep's waits
    // on the line served between ticks.
    for (int i = 0; i < 2000 && g.band_sweep == 1; ++i) {
        if (i % 10 == 0) f.EvTimer(timer_id::Telemetry);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(500);
    }
    ASSERT_EQ(g.band_sweep, 3);
    ASSERT_EQ(g.bs_data_cnt, 126);

    const int* levels = g.bs_data;
    EXPECT_TRUE(std::all_of(levels, levels + 126, [](int v) { return v >= 0 && v <= 127; }));
    const int strongest = static_cast<int>(std::min_element(levels, levels + 126) - levels);
    const double strongestHz = centre - 12500 + 200.0 * strongest;
    EXPECT_NEAR(strongestHz, carrier->carrierHz, 1500.0);
    std::vector<int> sorted(levels, levels + 126);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LT(sorted.front() + 20, sorted[63]) << "the carrier stands well out of the noise";

    // Every point was a retune; afterwards the radio is back where the operator left it.
    int retunes = 0;
    for (const auto& fr : line.sim.frames()) retunes += fr.letter == 'R';
    EXPECT_GE(retunes, 126);
    EXPECT_EQ(line.sim.receiveHz(), centre);
    EXPECT_EQ(line.sim.mode(), f.mode);
    EXPECT_EQ(line.sim.bpf(), f.bpf);
    EXPECT_EQ(f.lockit, 0);
    EXPECT_TRUE(pf.dlg.shown.empty()) << pf.dlg.shown.front().text;
}
