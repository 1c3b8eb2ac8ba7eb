// The sweep's pure rules: the step count, the centre's limits, the settings dialog's record
// both ways, the measuring filter and the clock-timed wait.
#include "windows/rules/band_sweep_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/window_globals.h"

namespace {
TSweepStruct typed(const char* text) {
    TSweepStruct r{};
    std::memcpy(r.cfreq, text, std::min(std::strlen(text), sizeof r.cfreq - 1));
    return r;
}
}  // namespace

TEST(SweepRules, StepsAreSpanOverResolutionWithOnePointMore) {
    const struct {
        i32 span;
        int res, steps;
    } cases[] = {{25000, 2000, 12},
                 {500000, 100, 5000},
                 {100000, 1000, 100},
                 {50000, 200, 250},
                 {200000, 500, 400},
                 {100000, 0, 0},
                 {600000, 100, kSweepPoints - 1}};
    for (const auto& c : cases) EXPECT_EQ(sweepSteps(c.span, c.res), c.steps) << c.span << "/" << c.res;
    EXPECT_EQ(sweepStart(14200000, 25000), 14187500.0);
}

TEST(SweepRules, CentreTypedInKilohertzMustLieBetween250kHzAnd30MHz) {
    const struct {
        const char* text;
        long long hz;
        bool accepted;
    } cases[] = {{"249.999", 249999, false},     {"250", 250000, true},        {"30000", 30000000, true},
                 {"30000.001", 30000001, false}, {"  7050.5x", 7050500, true}, {"abc", 0, false}};
    for (const auto& c : cases) {
        const long long hz = typedCentre(typed(c.text), 0, 0);
        EXPECT_EQ(hz, c.hz) << c.text;
        EXPECT_EQ(centreAccepted(hz), c.accepted) << c.text;
    }
    // With the transverter on the operator types what the display shows.
    EXPECT_EQ(typedCentre(typed("114200.000"), 1, 100000000), 14200000);
    EXPECT_EQ(typedCentre(typed("114200.000"), 0, 100000000), 114200000);
}

TEST(SweepRules, RecordShowsTheCentreAndChecksTheMatchingButtons) {
    const TSweepStruct r = sweepRecord(250000, {50000, 2000, 3}, 0, 0);
    EXPECT_STREQ(r.cfreq, "  250.000");
    EXPECT_EQ((std::vector<int>{r.span1, r.span2, r.span3, r.span4, r.span5}),
              (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ((std::vector<int>{r.res1, r.res2, r.res3, r.res4, r.res5}), (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{r.sweep1, r.sweep2, r.sweep3, r.sweep4}), (std::vector<int>{0, 0, 1, 0}));

    EXPECT_STREQ(sweepRecord(14200000, {}, 1, 100000000).cfreq, "114200.000");
    // A value that matches no button leaves its group without a checked one.
    const TSweepStruct odd = sweepRecord(14200000, {75000, 1000, 1}, 0, 0);
    EXPECT_EQ(odd.span1 + odd.span2 + odd.span3 + odd.span4 + odd.span5, 0);
    EXPECT_EQ(odd.res4, 1);
}

TEST(SweepRules, ButtonsChooseTheSettingsAndAnEmptyGroupKeepsItsValue) {
    TSweepStruct r{};
    r.span5 = 1;
    r.res1 = 1;
    r.res3 = 1;  // the first checked button of a group counts
    const SweepSettings s = chosenSettings(r, {100000, 1000, 2});
    EXPECT_EQ(s.span, 500000);
    EXPECT_EQ(s.res, 100);
    EXPECT_EQ(s.type, 2);
}

TEST(SweepRules, FilterFollowsTheResolution) {
    const int res[] = {100, 200, 500, 1000, 2000};
    const int filter[] = {9, 8, 7, 6, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sweepFilter(res[i]), filter[i]) << res[i];
    EXPECT_FALSE(sweepFilter(300).has_value());
}

TEST(SweepRules, WaitCountsHundredthsAcrossTheSecond) {
    const TimeOfDay start{12, 0, 10, 95};
    EXPECT_FALSE(waitElapsed(start, {12, 0, 10, 99}, 20));
    EXPECT_FALSE(waitElapsed(start, {12, 0, 11, 14}, 20));
    EXPECT_TRUE(waitElapsed(start, {12, 0, 11, 15}, 20));
    EXPECT_TRUE(waitElapsed({12, 0, 10, 0}, {12, 0, 10, 25}, 25));
    // What is left, as the pause before the set-up sleeps it.
    EXPECT_EQ(waitRemaining(start, {12, 0, 10, 95}, 20), 20);
    EXPECT_EQ(waitRemaining(start, {12, 0, 10, 99}, 20), 16);
    EXPECT_EQ(waitRemaining(start, {12, 0, 11, 14}, 20), 1);
    EXPECT_EQ(waitRemaining(start, {12, 0, 11, 15}, 20), 0);
    EXPECT_EQ(waitRemaining(start, {12, 0, 11, 50}, 20), 0);
}

TEST(SweepRules, StoredPointsCountsEveryLevelInTheBuffer) {
    const int levels[] = {-1, 0, 127, -1, 55};
    EXPECT_EQ(storedPoints(levels, 5), 3);
}
