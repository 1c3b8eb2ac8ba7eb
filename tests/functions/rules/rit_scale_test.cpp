#include "functions/rules/rit_scale.h"

#include <gtest/gtest.h>

TEST(RitScale, OffsetAtEverySegmentBoundary) {
    // clang-format off
    const struct {
        int pos, rit;
    } cases[] = {
        {45, -9900}, {46, -9800}, {136, -800},  // 100 Hz steps
        {137, -750}, {142, -500},               // 50 Hz
        {143, -490}, {192, 0},                  // 10 Hz
        {193, 10},   {242, 500},                // 10 Hz
        {243, 550},  {248, 800},                // 50 Hz
        {249, 900},  {338, 9800}, {339, 9900},  // 100 Hz
        {340, 9900},
        {44, -9900}, {0, -9900}, {341, 9900}, {500, 9900},  // beyond the travel: the nearer end
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(calcRit(c.pos), c.rit) << "pos " << c.pos;
}

TEST(RitScale, PositionForOffsetsInsideAndBetweenSteps) {
    // clang-format off
    const struct {
        int rit, pos;
    } cases[] = {
        {-9900, 45}, {-801, 135}, {-800, 136}, {-799, 136}, {-750, 137}, {-500, 142},
        {-499, 142}, {-490, 143}, {-1, 191},   {0, 192},    {1, 192},    {10, 193},
        {500, 242},  {501, 242},  {550, 243},  {800, 248},  {801, 248},  {900, 249},
        {9900, 339},
        {-20000, 45}, {20000, 339},  // only a damaged settings file holds these
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(calcRitPot(c.rit), c.pos) << "rit " << c.rit;
}

TEST(RitScale, EveryPositionOnTheTravelComesBack) {
    // 340 and 339 both mean 9900 Hz; the knob shows it at 339.
    for (int pos = kRitPosMin; pos < kRitPosMax; ++pos) EXPECT_EQ(calcRitPot(calcRit(pos)), pos) << pos;
    EXPECT_EQ(calcRitPot(calcRit(kRitPosMax)), 339);
}
