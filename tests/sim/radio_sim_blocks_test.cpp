// Block exchanges: identification, impedance read-out, port data clearing and tuning, and the
// frequency-reference calibration verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "sim/antenna_model.h"
#include "sim_test_util.h"

using namespace simtest;

namespace {

unsigned sum(const Bytes& b, std::size_t from, std::size_t to) {
    unsigned s = 0;
    for (std::size_t i = from; i < to; ++i) s += b[i];
    return s & 0xFFFF;
}

// Reads a record the way the panel's Smith chart does.
struct Entry {
    int kind = 0;
    int port = 1;
    long hz = 0;
    std::complex<double> gamma;
};

Entry decode(const std::uint8_t* r) {
    Entry e;
    e.kind = r[0] >> 6;
    e.port = e.kind <= 1 ? 1 : 2;
    const int code = ((r[0] & 0x3F) << 8) | r[1];
    if (code == 0) return e;
    e.hz = static_cast<long>(code * 65536.0 / 2.2369621333 - 75000000.0);
    const double f = static_cast<double>(e.hz), twoPi = 6.2831853;
    if (e.kind == 0 || e.kind == 3) {
        e.gamma = std::polar(r[2] / 256.0, r[3] / 256.0 * twoPi);
        return e;
    }
    double c = 20e-12 * (r[2] & 0x7F);
    if (c == 0) c = 1e-12;
    const double xc = std::min(1000.0, 1.0 / (twoPi * f * c) / 50.0);
    const double xl = twoPi * f * 78e-9 * r[3] / 50.0;
    double R, X;
    if (r[2] & 0x80) {
        R = xc * xc / (xc * xc + 1);
        X = xc / (xc * xc + 1) - xl;
    } else {
        const double d = (xl - xc) * (xl - xc) + 1;
        R = xc * xc / d;
        X = xc * ((xl - xc) * xl + 1) / d;
    }
    const double den = (R + 1) * (R + 1) + X * X;
    e.gamma = {(R * R + X * X - 1) / den, 2 * X / den};
    return e;
}

// Sends 'b' 1 and checks the block's framing; returns the 64 decoded records.
std::vector<Entry> readImpedances(RadioSim& sim) {
    const Bytes reply = send(sim, valueFrame('b', 1));
    std::vector<Entry> out;
    EXPECT_EQ(reply.size(), 260u);
    if (reply.size() != 260u) return out;
    EXPECT_EQ(reply[0], 255);
    EXPECT_EQ(reply[1], 253);
    EXPECT_EQ(sum(reply, 2, 258), reply[258] * 256u + reply[259]);
    for (int i = 0; i < 64; ++i) out.push_back(decode(&reply[2 + 4 * i]));
    return out;
}

}  // namespace

TEST(RadioSimBlocks, IdentificationBlockFollowsTheAcknowledgement) {
    RadioSim sim(quiet());
    const Bytes reply = send(sim, valueFrame('b', 0));
    ASSERT_EQ(reply.size(), 12u);
    EXPECT_EQ(reply[0], 255);
    EXPECT_EQ(reply[1], 253);
    const std::uint32_t serial = (reply[2] << 24) | (reply[3] << 16) | (reply[4] << 8) | reply[5];
    EXPECT_EQ(serial, zt640sim::Identification{}.serial);  // most significant byte first
    EXPECT_TRUE(reply[6] >= 'A' && reply[6] <= 'Z');
    EXPECT_EQ(reply[7], zt640sim::Identification{}.hardwareNumber);
    EXPECT_EQ(reply[8], zt640sim::Identification{}.firmwareMajor);
    EXPECT_EQ(reply[9], zt640sim::Identification{}.firmwareMinor);
    EXPECT_EQ(sum(reply, 2, 10), reply[10] * 256u + reply[11]);
}

TEST(RadioSimBlocks, ImpedanceRecordsDecodeToTheAntennasOnBothPorts) {
    RadioSim sim(quiet());
    const std::vector<Entry> entries = readImpedances(sim);
    ASSERT_EQ(entries.size(), 64u);
    int perPort[3] = {}, kinds[4] = {};
    for (const Entry& e : entries) {
        ASSERT_NE(e.hz, 0);
        ++perPort[e.port];
        ++kinds[e.kind];
        EXPECT_GE(e.hz, 1570000);
        EXPECT_LE(e.hz, 30000000);
        EXPECT_LE(std::abs(e.gamma), 1.0) << e.hz;  // a passive load
        // Close to the antenna the transmitter sees, whichever way the record is written.
        EXPECT_LT(std::abs(e.gamma - zt640sim::antennaReflection(e.port, static_cast<double>(e.hz))), 0.1)
            << "port " << e.port << " at " << e.hz;
    }
    EXPECT_EQ(perPort[1], 32);
    EXPECT_EQ(perPort[2], 32);
    for (int k = 0; k < 4; ++k) EXPECT_GT(kinds[k], 0) << "record kind " << k;
}

TEST(RadioSimBlocks, ClearingAPortEmptiesItsRecordsOnly) {
    RadioSim sim(quiet());
    const std::vector<Entry> before = readImpedances(sim);
    EXPECT_EQ(send(sim, valueFrame('U', 3)), Bytes{255});
    const std::vector<Entry> after = readImpedances(sim);
    ASSERT_EQ(after.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(after[i].port, before[i].port) << i;  // an empty record keeps its port bits
        if (before[i].port == 1) {
            EXPECT_EQ(after[i].hz, 0) << i;
        } else {
            EXPECT_EQ(after[i].hz, before[i].hz) << i;
        }
    }
    send(sim, valueFrame('U', 4));
    for (const Entry& e : readImpedances(sim)) EXPECT_EQ(e.hz, 0);
}

TEST(RadioSimBlocks, ATuningCycleStoresAMeasurement) {
    RadioSim sim(quiet());
    send(sim, valueFrame('U', 3));
    send(sim, frequencyFrame('R', 7100000, 1));
    send(sim, valueFrame('U', 2));
    sim.advance(RadioSim::kTuningCycleMs - 1);
    EXPECT_TRUE(sim.tuning());
    sim.advance(1);
    EXPECT_FALSE(sim.tuning());
    int found = 0;
    for (const Entry& e : readImpedances(sim)) {
        if (e.port != 1 || e.hz == 0) continue;
        ++found;
        EXPECT_NEAR(e.hz, 7100000, 30000);
        EXPECT_LT(std::abs(e.gamma), 0.2) << "the dipole is resonant on 7.1 MHz";
    }
    EXPECT_EQ(found, 1);
}

TEST(RadioSimBlocks, CalibrationVerdictNeedsACarrierOnTheReferenceFrequency) {
    const struct {
        long refHz;
        int verdict;
    } cases[] = {
        {10000000, 255}, {10000250, 255}, {15000000, 255}, {14200000, 255},  // carrier of a voice station
        {10000400, 254}, {9000000, 254},
    };
    for (const auto& c : cases) {
        RadioSim sim;
        EXPECT_EQ(send(sim, frequencyFrame('r', c.refHz, 0)), Bytes{255});
        EXPECT_EQ(sim.referenceHz(), c.refHz);
        listen(sim, 200);
        EXPECT_EQ(send(sim, valueFrame('b', 8)), Bytes{255});
        EXPECT_TRUE(sim.calibrating());
        // The radio is busy measuring: nothing comes until the verdict, which then comes alone.
        EXPECT_EQ(listen(sim, RadioSim::kCalibrationMs - 1), Bytes{}) << c.refHz;
        sim.advance(1);
        EXPECT_EQ(sim.drainOutput(), Bytes{static_cast<std::uint8_t>(c.verdict)}) << c.refHz;
        EXPECT_FALSE(sim.calibrating());
        EXPECT_FALSE(listen(sim, 500).empty()) << "telemetry resumes";
    }
}
