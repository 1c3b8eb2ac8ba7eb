// Frames in, replies out: acknowledgement, refusal, silence, frame decoding and resynchronisation.
#include <gtest/gtest.h>

#include "sim_test_util.h"

using namespace simtest;

TEST(RadioSimProtocol, RepliesByLetter) {
    const struct {
        Bytes frame;
        Bytes reply;
    } cases[] = {
        {valueFrame('B', 3), {255}},
        {valueFrame('y', 200), {255}},
        {frequencyFrame('R', 7040000), {255}},
        {frequencyFrame('r', 10000000, 0), {255}},
        {valueFrame('d', 0), {}},     // telemetry start and keep-alive: never answered
        {valueFrame('v', 1), {}},     // CW keying: never answered
        {valueFrame('i', 0), {254}},  // outside the vocabulary
        {valueFrame('Z', 1), {254}},
        {valueFrame('u', 1), {254}},
    };
    for (const auto& c : cases) {
        RadioSim sim(quiet());
        EXPECT_EQ(send(sim, c.frame), c.reply) << "letter " << static_cast<char>(c.frame[1]);
    }
}

TEST(RadioSimProtocol, RefusedLettersAreAnswered254AndChangeNothing) {
    SimOptions o = quiet();
    o.refuse = "Bv";
    RadioSim sim(o);
    EXPECT_EQ(send(sim, valueFrame('B', 9)), Bytes{254});
    EXPECT_EQ(sim.bpf(), 3);
    EXPECT_EQ(send(sim, valueFrame('M', 2)), Bytes{255});
    EXPECT_EQ(send(sim, valueFrame('v', 6)), Bytes{});  // still no reply, and no constant-tune
    EXPECT_FALSE(sim.transmitting());

    sim.setRefuse("M");
    EXPECT_EQ(send(sim, valueFrame('B', 9)), Bytes{255});
    EXPECT_EQ(sim.bpf(), 9);
    EXPECT_EQ(send(sim, valueFrame('M', 5)), Bytes{254});
    EXPECT_EQ(sim.mode(), 2);
}

TEST(RadioSimProtocol, SilentRadioAnswersNothingAndStreamsNothing) {
    SimOptions o;
    o.silent = true;
    RadioSim sim(o);
    EXPECT_EQ(send(sim, valueFrame('B', 5)), Bytes{});
    EXPECT_EQ(send(sim, valueFrame('d', 0)), Bytes{});
    EXPECT_EQ(send(sim, valueFrame('b', 0)), Bytes{});
    EXPECT_EQ(listen(sim, 3000), Bytes{});
    ASSERT_EQ(sim.frames().size(), 3u);  // what the panel sent is still on record
    EXPECT_EQ(sim.frames()[0].letter, 'B');

    sim.setSilent(false);
    EXPECT_EQ(send(sim, valueFrame('B', 5)), Bytes{255});
    EXPECT_FALSE(inRange(listen(sim, 1000), 0, 127).empty());  // heard again: the stream is back

    sim.advance(500);  // bytes still waiting to go out are lost with the line
    sim.setSilent(true);
    EXPECT_FALSE(sim.hasOutput());
    EXPECT_EQ(listen(sim, 1000), Bytes{});
}

TEST(RadioSimProtocol, DecodesTheWorkedFrequencyFrame) {
    RadioSim sim(quiet());
    EXPECT_EQ(frequencyFrame('R', 14200000, 1), (Bytes{0x02, 0x52, 0x4B, 0xE4, 0xB1, 0x7E, 0x03}));
    EXPECT_EQ(send(sim, {0x02, 0x52, 0x4B, 0xE4, 0xB1, 0x7E, 0x03}), Bytes{255});
    EXPECT_NEAR(sim.receiveHz(), 14200000, 1);
    EXPECT_EQ(sim.antennaCode(), 1);
    ASSERT_EQ(sim.frames().size(), 1u);
    EXPECT_TRUE(sim.frames()[0].frequency);
    EXPECT_EQ(sim.frames()[0].word, 0x4BE4B17Eu);
}

TEST(RadioSimProtocol, FrequencyFramesCarryTheAntennaPorts) {
    // Codes: 1 A for both, 2 B for both, 3 transmit A receive B, 0 receive A transmit B.
    const struct {
        long hz;
        int code, rxPort, txPort;
    } cases[] = {{30000, 0, 1, 2}, {1800000, 2, 2, 2}, {7040000, 1, 1, 1}, {29999700, 3, 2, 1}};
    for (const auto& c : cases) {
        RadioSim sim(quiet());
        send(sim, frequencyFrame('R', c.hz, c.code));
        EXPECT_EQ(sim.receiveHz(), c.hz);
        EXPECT_EQ(sim.antennaCode(), c.code) << c.hz;
        EXPECT_EQ(sim.receivePort(), c.rxPort) << c.hz;
        EXPECT_EQ(sim.transmitPort(), c.txPort) << c.hz;
    }
}

TEST(RadioSimProtocol, SplitTransmitsOnFrequencyBAndListensWhereTold) {
    RadioSim sim(quiet());
    send(sim, frequencyFrame('R', 14200000));
    send(sim, frequencyFrame('t', 14250000));
    EXPECT_EQ(sim.transmitHz(), 14200000);  // simplex: one frequency
    send(sim, valueFrame('F', 4));
    EXPECT_EQ(sim.transmitHz(), 14250000);
    EXPECT_EQ(sim.listeningHz(), 14200000);
    send(sim, valueFrame('F', 3));
    EXPECT_EQ(sim.listeningHz(), 14250000);
    send(sim, valueFrame('j', 0xF6));  // fine RIT -10 steps of 10 Hz
    EXPECT_EQ(sim.listeningHz(), 14249900);
    send(sim, valueFrame('F', 2));
    send(sim, valueFrame('J', 12));  // coarse RIT 12 steps of 100 Hz
    EXPECT_EQ(sim.listeningHz(), 14201200);
}

TEST(RadioSimProtocol, ValueBytesThatLookLikeFramingAreValues) {
    RadioSim sim(quiet());
    EXPECT_EQ(send(sim, {0x02, 'B', 0x02, 0x03}), Bytes{255});
    EXPECT_EQ(sim.bpf(), 2);
    EXPECT_EQ(send(sim, {0x02, 'L', 0x03, 0x03}), Bytes{255});
    EXPECT_EQ(sim.squelchLevel(), 3);
}

TEST(RadioSimProtocol, MalformedFramesAreDroppedAndTheNextFrameIsTaken) {
    const Bytes good = valueFrame('A', 7);
    const Bytes garbled[] = {
        {0x41, 0x03, 0xFF, 0x55},                   // noise outside a frame
        {0x02, 'B', 5, 'X'},                        // no ETX
        {0x02, 'B', 5},                             // the next frame's STX where the ETX belongs
        {0x02, 'R', 0x4B, 0xE4, 0xB1, 0x7E, 'Q'},   // frequency frame without its ETX
        {0x02, 'R', 0x4B, 0xE4, 0xB1, 0x7E, 0x02},  // ... and with the next STX there
        {0x02},                                     // a stray STX before the frame
    };
    for (const Bytes& bad : garbled) {
        RadioSim sim(quiet());
        Bytes stream = bad;
        stream.insert(stream.end(), good.begin(), good.end());
        EXPECT_EQ(send(sim, stream), Bytes{255});
        ASSERT_EQ(sim.frames().size(), 1u);
        EXPECT_EQ(sim.frames()[0].letter, 'A');
        EXPECT_EQ(sim.frames()[0].value, 7);
        EXPECT_EQ(sim.bpf(), 3);
        EXPECT_EQ(sim.receiveHz(), 14200000);  // the broken 'R' tuned nothing
    }
}

TEST(RadioSimProtocol, RecordsEveryCompleteFrameInOrder) {
    RadioSim sim(quiet());
    sim.receive(valueFrame('M', 2));
    sim.receive(valueFrame('q', 1));  // known letter
    sim.receive(valueFrame('z', 4));  // unknown, still a complete frame
    sim.receive(frequencyFrame('T', 7100000, 2));
    const auto& f = sim.frames();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].letter, 'M');
    EXPECT_EQ(f[1].value, 1);
    EXPECT_EQ(f[2].letter, 'z');
    EXPECT_TRUE(f[3].frequency);
    EXPECT_EQ(f[3].word >> 30, 2u);
    sim.clearFrames();
    EXPECT_TRUE(sim.frames().empty());
}
