// The telemetry stream: signal levels from the simulated band, squelch, transmit readings,
// heat-sink temperature, faults, garbage and the level that follows each retune.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "sim_test_util.h"

using namespace simtest;

namespace {

bool has(const Bytes& bytes, int low, int high) {
    return !inRange(bytes, low, high).empty();
}

}  // namespace

TEST(RadioSimTelemetry, StreamsOnlyAfterTelemetryStartWhenNotAutostarted) {
    SimOptions o;
    o.autostart = false;
    RadioSim sim(o);
    EXPECT_EQ(listen(sim, 1000), Bytes{});
    send(sim, valueFrame('d', 0));
    const Bytes stream = listen(sim, 1000);
    EXPECT_GE(stream.size(), 40u);  // one byte every 20 ms
    EXPECT_TRUE(sim.streaming());
}

TEST(RadioSimTelemetry, APoweredRadioStreamsUnasked) {
    RadioSim sim;
    const Bytes stream = listen(sim, 1000);
    EXPECT_TRUE(has(stream, 0, 127));
    EXPECT_FALSE(has(stream, 254, 255));  // acknowledgement values never appear as telemetry
}

TEST(RadioSimTelemetry, ACarrierReadsStrongerThanAnEmptyFrequency) {
    RadioSim sim;
    send(sim, frequencyFrame('R', 14200000));
    const int on = medianLevel(sim);
    send(sim, frequencyFrame('R', 14210000));
    const int off = medianLevel(sim);
    EXPECT_LT(on + 30, off) << "on " << on << " off " << off;
    EXPECT_GE(off, 110);  // the noise floor lies around -120 dBm
}

TEST(RadioSimTelemetry, FilterWidthAndSidebandDecideWhatIsHeard) {
    // A CW carrier on 7.040 MHz and a voice station occupying 14.2003 to 14.2027 MHz (USB).
    const struct {
        long dialHz;
        int mode, bpf;
        bool heard;
    } cases[] = {
        {7040000, 2, 9, true},    // CW 100 Hz, on the carrier
        {7041500, 2, 9, false},   // 1.5 kHz off: outside 100 Hz
        {7041500, 2, 1, true},    // ... inside 3.5 kHz
        {7041500, 2, 13, true},   // ... inside 15 kHz
        {14201000, 4, 3, true},   // USB below the voice
        {14203000, 4, 3, false},  // USB above it
        {14203000, 5, 3, true},   // LSB above it
    };
    for (const auto& c : cases) {
        RadioSim sim;
        send(sim, valueFrame('M', c.mode));
        send(sim, valueFrame('B', c.bpf));
        send(sim, frequencyFrame('R', c.dialHz));
        const int level = medianLevel(sim);
        if (c.heard) {
            EXPECT_LT(level, 95) << c.dialHz << " mode " << c.mode << " bpf " << c.bpf;
        } else {
            EXPECT_GT(level, 105) << c.dialHz << " mode " << c.mode << " bpf " << c.bpf;
        }
    }
}

TEST(RadioSimTelemetry, AttenuatorLowersAndPreampRaisesTheLevel) {
    RadioSim sim;
    send(sim, frequencyFrame('R', 14200000));
    const int plain = medianLevel(sim);
    send(sim, valueFrame('G', 1));
    const int attenuated = medianLevel(sim);
    send(sim, valueFrame('G', 0));
    send(sim, valueFrame('p', 1));
    const int amplified = medianLevel(sim);
    EXPECT_NEAR(attenuated - plain, 20, 3);
    EXPECT_NEAR(plain - amplified, 10, 3);
}

TEST(RadioSimTelemetry, SquelchOpensOnAStrongSignalAndClosesOffIt) {
    RadioSim sim;
    send(sim, valueFrame('L', 100));  // open above -100 dBm
    send(sim, frequencyFrame('R', 14200000));
    const Bytes on = listen(sim, 1000);
    EXPECT_TRUE(has(on, 128, 128));
    EXPECT_FALSE(has(on, 129, 129));

    send(sim, frequencyFrame('R', 14210000));
    const Bytes off = listen(sim, 1000);
    const auto closed = std::find(off.begin(), off.end(), 129);
    ASSERT_NE(closed, off.end());
    EXPECT_FALSE(has(Bytes(closed, off.end()), 128, 128)) << "once closed it stays closed";

    send(sim, valueFrame('L', 0));  // no signal is stronger than 0 dBm
    send(sim, frequencyFrame('R', 14200000));
    EXPECT_FALSE(has(listen(sim, 1000), 128, 128));
}

TEST(RadioSimTelemetry, EachRetuneIsFollowedByTheLevelOfTheNewFrequency) {
    RadioSim sim;
    send(sim, valueFrame('M', 2));
    send(sim, valueFrame('B', 9));
    send(sim, valueFrame('L', 100));  // squelch changes along the way must not displace a level
    listen(sim, 500);
    int strongest = 127;
    for (long hz = 7039000; hz <= 7041000; hz += 100) {
        EXPECT_EQ(send(sim, frequencyFrame('R', hz)), Bytes{255});
        sim.advance(RadioSim::kRetuneLevelMs);
        const int level = sim.popOutput();
        ASSERT_GE(level, 0) << hz;
        ASSERT_LE(level, 127) << hz;
        if (hz == 7040000) {
            EXPECT_LT(level, 90);
        } else if (hz == 7039000 || hz == 7041000) {
            EXPECT_GT(level, 110);
        }
        strongest = std::min(strongest, level);
        sim.drainOutput();
    }
    EXPECT_LT(strongest, 90);
}

TEST(RadioSimTelemetry, ConsecutiveLevelsDifferSoASweepNeverStalls) {
    // A sweep skips a level equal to the last one it stored; steady readings would end it.
    for (bool attenuated : {false, true}) {
        RadioSim sim;
        send(sim, valueFrame('B', 9));
        send(sim, valueFrame('G', attenuated ? 1 : 0));
        send(sim, frequencyFrame('R', 14210000));
        const Bytes levels = inRange(listen(sim, 3000), 0, 127);
        ASSERT_GT(levels.size(), 100u);
        for (std::size_t i = 1; i < levels.size(); ++i)
            ASSERT_NE(levels[i], levels[i - 1]) << "at " << i << (attenuated ? " attenuated" : "");
    }
}

TEST(RadioSimTelemetry, TransmitStreamsAlcForwardAndReflectedPower) {
    RadioSim sim;
    send(sim, frequencyFrame('R', 14200000, 1));  // port A, resonant here
    send(sim, valueFrame('x', 1));
    listen(sim, 100);
    const Bytes tx = listen(sim, 1000);
    EXPECT_TRUE(has(tx, 130, 139));
    EXPECT_TRUE(has(tx, 140, 189));
    EXPECT_TRUE(has(tx, 190, 214));
    EXPECT_FALSE(has(tx, 0, 129)) << "no receive readings while transmitting";
    EXPECT_GE((median(inRange(tx, 140, 189)) - 140) * 2, 90) << "close to the set power";
    EXPECT_LE((median(inRange(tx, 190, 214)) - 190) * 2, 4) << "a matched antenna reflects little";

    send(sim, valueFrame('W', 0));
    EXPECT_EQ(median(inRange(listen(sim, 1000), 140, 189)), 140);

    send(sim, valueFrame('x', 0));
    listen(sim, 100);
    const Bytes rx = listen(sim, 1000);
    EXPECT_TRUE(has(rx, 0, 127));
    EXPECT_FALSE(has(rx, 130, 214));
}

// Constant-tune is keyed and released with push-to-talk, as the panel switches it: on, then
// keyed; released, then off once the end of the transmission has been seen.
TEST(RadioSimTelemetry, ConstantTuneTransmitsWhileKeyedAndCwKeyingTransmitsToo) {
    RadioSim sim;
    sim.receive(valueFrame('v', 6));
    listen(sim, 100);
    EXPECT_TRUE(sim.constantTune());
    EXPECT_FALSE(has(listen(sim, 500), 130, 214)) << "not keyed yet";
    send(sim, valueFrame('x', 1));
    listen(sim, 100);
    EXPECT_TRUE(has(listen(sim, 500), 140, 189)) << "the carrier on the air";
    send(sim, valueFrame('x', 0));
    const Bytes released = listen(sim, 5 * RadioSim::kTelemetryPeriodMs);
    EXPECT_TRUE(has(released, 0, 127)) << "back on receive at the next reading, constant-tune still on";
    EXPECT_FALSE(has(released, 130, 214));
    sim.receive(valueFrame('v', 5));
    EXPECT_FALSE(sim.constantTune());

    send(sim, valueFrame('M', 2));
    for (int i = 0; i < 10; ++i) sim.receive(valueFrame('v', 1));  // dashes
    EXPECT_TRUE(sim.transmitting());
    sim.receive(valueFrame('v', 4));  // stop sending
    EXPECT_FALSE(sim.transmitting());
}

TEST(RadioSimTelemetry, ReflectedPowerFollowsTheAntennaAndTheTuner) {
    RadioSim sim;
    send(sim, frequencyFrame('R', 3600000, 2));  // port B, a poor match on 80 m
    send(sim, valueFrame('x', 1));
    const int before = median(inRange(listen(sim, 1000), 190, 214));
    EXPECT_GE((before - 190) * 2, 30);

    send(sim, valueFrame('x', 0));
    EXPECT_EQ(send(sim, valueFrame('U', 2)), Bytes{255});
    EXPECT_TRUE(sim.tuning());
    listen(sim, RadioSim::kTuningCycleMs);
    EXPECT_FALSE(sim.tuning());
    send(sim, valueFrame('x', 1));
    const int tuned = median(inRange(listen(sim, 1000), 190, 214));
    EXPECT_LE((tuned - 190) * 2, 2);

    send(sim, valueFrame('U', 4));  // clearing port B's data forgets the match
    EXPECT_EQ(median(inRange(listen(sim, 1000), 190, 214)), before);
}

TEST(RadioSimTelemetry, HeatSinkWarmsWhileTransmittingAndCoolsAfter) {
    RadioSim sim;
    const int cold = median(inRange(listen(sim, 5000), 220, 249));
    ASSERT_GE(cold, 220);
    send(sim, valueFrame('x', 1));
    listen(sim, 180000);
    const int hot = median(inRange(listen(sim, 5000), 220, 249));
    send(sim, valueFrame('x', 0));
    listen(sim, 600000);
    const int cooled = median(inRange(listen(sim, 5000), 220, 249));
    // Bytes read as (b - 220) * 2.5 + 17.5 degrees.
    EXPECT_GE(hot - cold, 8) << "at least 20 degrees warmer";
    EXPECT_LT(cooled, hot - 6);
}

TEST(RadioSimTelemetry, FaultIsReportedWhileSet) {
    for (int fault : {215, 216, 217}) {
        SimOptions o;
        o.fault = fault;
        RadioSim sim(o);
        EXPECT_TRUE(has(listen(sim, 1000), fault, fault)) << fault;
        send(sim, valueFrame('x', 1));
        EXPECT_TRUE(has(listen(sim, 1000), fault, fault)) << fault << " while transmitting";
        sim.setFault(0);
        EXPECT_FALSE(has(listen(sim, 2000), 215, 217)) << fault;
    }
}

TEST(RadioSimTelemetry, GarbageModeStreamsEveryByteValue) {
    SimOptions o;
    o.garbage = true;
    RadioSim sim(o);
    const Bytes stream = listen(sim, 120000);
    EXPECT_EQ(std::set<int>(stream.begin(), stream.end()).size(), 256u);
    sim.setGarbage(false);
    listen(sim, 100);
    EXPECT_FALSE(has(listen(sim, 1000), 250, 255));
}

TEST(RadioSimTelemetry, InjectedBytesAreSentAsIs) {
    SimOptions o;
    o.autostart = false;
    RadioSim sim(o);
    sim.injectTelemetry(216);
    sim.injectTelemetry(0);
    EXPECT_EQ(sim.popOutput(), 216);
    EXPECT_EQ(sim.popOutput(), 0);
    EXPECT_EQ(sim.popOutput(), -1);
    EXPECT_FALSE(sim.hasOutput());
}
