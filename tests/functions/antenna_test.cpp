#include "functions/antenna.h"

#include <gtest/gtest.h>

TEST(AntennaPort, CodesForReceiveAndTransmit) {
    ANT_PORT table[kAntPorts]{};
    table[0] = {1600000, 2999999, 1};
    table[1] = {3000000, 5999999, 2};
    const struct { i32 rx, tx; int code; } cases[] = {
        {3500000, 0, 2},        // simplex on B
        {2500000, 3500000, 0},  // receive A, transmit B: "BA"
        {3500000, 2500000, 3},  // receive B, transmit A: "AB"
        {2500000, 0, 1},
        {0, 3500000, 2},        // the transmit side alone
        {20000000, 0, 1},       // outside every range: A
        {2999999, 3000000, 0},  // the edges are inclusive
    };
    for (const auto& c : cases) EXPECT_EQ(antPortCode(table, c.rx, c.tx), c.code) << c.rx << " " << c.tx;
}
