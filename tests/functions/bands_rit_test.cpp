/*
 * Checks the band lookup, the bar limits in kilohertz and the RIT encoding through direct calls,
 * without a panel.
 */
#include <gtest/gtest.h>

#include "functions/bands.h"
#include "functions/rit.h"

TEST(Bands, Edges) {
    const struct {
        i32 f;
        int band;
    } cases[] = {
        {1599999, 9},  {1600000, 0},  {2999999, 0},  {3000000, 1},  {14200000, 4},
        {23999999, 7}, {24000000, 8}, {30000000, 8}, {30000001, 9}, {0, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(findBand(c.f), c.band) << c.f;
    EXPECT_EQ(bandBarRange(8)->upper, 30000);
    EXPECT_EQ(bandBarRange(0)->lower, 1600);
    EXPECT_FALSE(bandBarRange(9));
}

// From 800 Hz outward J counts hundreds of hertz; closer in, j counts tens. The remainder is
// dropped, so 799 is sent as 79.
TEST(Rit, CoarseBeyond800HzFineInside) {
    const struct {
        int rit;
        char letter;
        int value;
    } cases[] = {
        {-800, 'J', -8}, {-790, 'j', -79}, {799, 'j', 79}, {800, 'J', 8}, {-9900, 'J', -99}, {0, 'j', 0},
    };
    for (const auto& c : cases) {
        const RitCommand r = ritCommand(c.rit);
        EXPECT_EQ(r.letter, c.letter) << c.rit;
        EXPECT_EQ(r.value, c.value) << c.rit;
    }
}
