#include "panel/slide_bar_params.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
const int kBarIds[] = {2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 18, 19, 22, 28, 29, 31, 32, 33, 34};

const SlideBarParam& row(int id) {
    const SlideBarParam* p = slideBarParam(id);
    EXPECT_NE(p, nullptr) << id;
    return *p;
}
}  // namespace

TEST(BarRules, OnlyTheNineteenBarParametersHaveARow) {
    for (int id = -1; id <= 36; ++id) {
        bool onBar = false;
        for (const int b : kBarIds) onBar = onBar || b == id;
        EXPECT_EQ(slideBarParam(id) != nullptr, onBar) << id;
    }
}

TEST(BarRules, MouseToStoredValueWithScaleInversionAndClamps) {
    // clang-format off
    const struct {
        int id, mode, x, stored;
    } cases[] = {
        // the plain 0..255 bars: x 45 and left of it give 0, x 340 and right of it 255
        {2, USB, 45, 0},   {2, USB, 35, 0},     {2, USB, 192, 127}, {2, USB, 340, 255}, {2, USB, 349, 255},
        {3, USB, 44, 0},   {3, USB, 341, 255},  {5, USB, 46, 1},    {5, CW, 340, 255},  {7, USB, 35, 0},
        {7, USB, 349, 255}, {8, USB, 35, 0},    {8, USB, 349, 255}, {9, USB, 35, 0},    {9, USB, 349, 255},
        {16, USB, 35, 0},  {16, USB, 349, 255}, {17, USB, 35, 0},   {17, USB, 349, 255}, {18, USB, 35, 0},
        {18, USB, 349, 255}, {19, USB, 35, 0},  {19, CW, 349, 255}, {22, USB, 35, 0},   {22, USB, 192, 127},
        {22, USB, 349, 255}, {29, USB, 35, 0},  {29, USB, 349, 255}, {31, USB, 35, 0},  {31, USB, 349, 255},
        {33, USB, 35, 0},  {33, USB, 349, 255}, {34, USB, 35, 0},   {34, USB, 349, 255},
        // power: scale 100, never below 5 W in AM nor below 1 W otherwise
        {4, USB, 45, 1},   {4, USB, 35, 1},     {4, AM, 45, 5},     {4, AM, 60, 5},     {4, AM, 62, 6},
        {4, USB, 192, 50}, {4, USB, 340, 100},  {4, AM, 349, 100},
        // AGC: scale 253 from 255 down to 2
        {12, USB, 45, 255}, {12, USB, 35, 255}, {12, USB, 340, 2}, {12, USB, 349, 2}, {12, USB, 192, 129},
        // squelch level: scale 127 from 127 down to 0
        {28, USB, 45, 127}, {28, USB, 35, 127}, {28, USB, 340, 0}, {28, USB, 349, 0}, {28, USB, 192, 63},
        // the RIT: the knob centre through the RIT scale, clamped to 45..340
        {32, USB, 35, -9900}, {32, USB, 192, 0}, {32, USB, 193, 10}, {32, USB, 137, -750},
        {32, USB, 340, 9900}, {32, USB, 349, 9900},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(valueFromMouse(row(c.id), c.x, c.mode), c.stored) << "id " << c.id << " x " << c.x;
}

TEST(BarRules, StepMovesRightwardsAndStopsAtBothEnds) {
    // clang-format off
    const struct {
        int id, mode, stored, step, expected;
    } cases[] = {
        {2, USB, 250, 10, 255}, {2, USB, 3, -5, 0},      {2, USB, 128, 1, 129},
        {3, USB, 0, -1, 0},     {16, USB, 255, 5, 255},  {31, USB, 127, 1, 128},
        {4, USB, 3, -5, 1},     {4, AM, 7, -5, 5},       {4, AM, 98, 5, 100},   {4, USB, 100, 1, 100},
        // the inverted bars: a step to the right is a lower stored value
        {12, USB, 250, 1, 249}, {12, USB, 3, 5, 2},      {12, USB, 254, -5, 255},
        {28, USB, 1, 5, 0},     {28, USB, 126, -5, 127}, {28, USB, 100, 1, 99},
        // the RIT steps by bar positions, not hertz
        {32, USB, 0, 1, 10},    {32, USB, -750, -1, -800}, {32, USB, 800, 1, 900},
        {32, USB, 9900, 1, 9900}, {32, USB, -9900, -5, -9900}, {32, USB, 0, 5, 50},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(valueAfterStep(row(c.id), c.stored, c.step, c.mode), c.expected)
            << "id " << c.id << " from " << c.stored << " by " << c.step;
}

TEST(BarRules, KnobFollowsTheStoredValueAcrossTheTravel) {
    // clang-format off
    const struct {
        int id, stored, left;
    } cases[] = {
        {2, 0, 35},    {2, 127, 181},  {2, 128, 183}, {2, 255, 330},
        {4, 1, 37},    {4, 100, 330},  {12, 255, 35}, {12, 2, 330},  {12, 0, 330},  // beyond the clamp
        {28, 127, 35}, {28, 0, 330},   {32, 0, 182},  {32, -9900, 35}, {32, 9900, 329},
        {2, 300, 330}, {2, -5, 35},    // a damaged file's value still lands on the travel
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(knobLeft(row(c.id), c.stored), c.left) << "id " << c.id << " value " << c.stored;
}

TEST(BarRules, ValueByteOffsetsAndTheAgcUnderNoiseReduction) {
    RadioSetting s;
    // clang-format off
    const struct {
        int id, stored, noise_red, sent;
    } cases[] = {
        {2, 127, 0, -1},  {2, 0, 0, -128}, {2, 255, 0, 127}, {22, 128, 0, 0}, {22, 0, 0, -128},
        {12, 255, 0, 255}, {12, 20, 1, 4}, {12, 17, 1, 2},   {12, 2, 1, 2},  {12, 20, 0, 20},
        {31, 128, 0, 128},  // the cubic law is the sender's
    };
    // clang-format on
    for (const auto& c : cases) {
        s.noise_red = c.noise_red;
        EXPECT_EQ(sentValue(row(c.id), c.stored, s), c.sent) << "id " << c.id << " value " << c.stored;
    }
}

TEST(BarRules, MemberFollowsTheModeForGainAndSidetone) {
    EXPECT_EQ(barMember(row(5), CW), &RadioSetting::cw_gain);
    EXPECT_EQ(barMember(row(5), USB), &RadioSetting::mic);
    EXPECT_EQ(barMember(row(19), CW), &RadioSetting::cw_key_sdtn);
    EXPECT_EQ(barMember(row(19), AM), &RadioSetting::spec_mon_sdtn);
    EXPECT_EQ(barMember(row(22), CW), &RadioSetting::tx_eq);
}

TEST(BarRules, WhatAChangeDoesInTheCurrentSetting) {
    // clang-format off
    const struct {
        int id, noise_red, auto_notch, vox_on_off;
        bool isStep;
        StepAction action;
    } cases[] = {
        {7, 0, 0, 1, true, StepAction::Send},       {7, 0, 0, 0, true, StepAction::StoreOnly},
        {7, 0, 0, 0, false, StepAction::StoreOnly},
        {29, 0, 1, 0, true, StepAction::Drop},      {29, 1, 1, 0, true, StepAction::Send},
        {29, 0, 0, 0, true, StepAction::Send},      {29, 0, 1, 0, false, StepAction::Send},
        {34, 1, 1, 0, true, StepAction::Drop},      {34, 0, 0, 0, true, StepAction::Drop},
        {34, 0, 1, 0, true, StepAction::Send},      {34, 1, 0, 0, false, StepAction::Send},
        {8, 0, 0, 0, true, StepAction::Send},
    };
    // clang-format on
    for (const auto& c : cases) {
        RadioSetting s;
        s.noise_red = c.noise_red;
        s.auto_notch = c.auto_notch;
        s.vox_on_off = c.vox_on_off;
        EXPECT_EQ(barAction(row(c.id), s, c.isStep), c.action)
            << "id " << c.id << " nr " << c.noise_red << " an " << c.auto_notch << " step " << c.isStep;
    }
}

TEST(BarRules, GreyedWhereTheParameterDoesNothing) {
    // clang-format off
    const struct {
        int id, mode, noise_red, auto_notch;
        bool greyed;
    } cases[] = {
        {2, AM, 0, 0, true},   {2, FM, 0, 0, true},   {2, USB, 0, 0, false}, {2, CW, 0, 0, false},
        {3, FM, 0, 0, true},   {12, AM, 0, 0, true},  {33, FM, 0, 0, true},  {33, LSB, 0, 0, false},
        {4, AM, 0, 0, false},  {22, FM, 0, 0, false}, {28, AM, 0, 0, false}, {32, AM, 0, 0, false},
        {29, USB, 0, 1, true}, {29, USB, 0, 0, false}, {29, USB, 1, 1, false}, {29, AM, 1, 0, true},
        {34, USB, 1, 1, true}, {34, USB, 0, 0, true},  {34, USB, 0, 1, false}, {34, FM, 0, 1, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        RadioSetting s;
        s.mode = c.mode;
        s.noise_red = c.noise_red;
        s.auto_notch = c.auto_notch;
        EXPECT_EQ(barGreyed(row(c.id), s), c.greyed) << "id " << c.id << " mode " << c.mode;
    }
}

TEST(BarRules, TickRows) {
    // clang-format off
    const struct {
        int id;
        std::vector<int> xs;
    } cases[] = {
        {2, {74, 104, 133, 163, 192, 222, 251, 281, 310, 44, 339}},
        {16, {117, 191, 265, 44, 339}},
        {22, {191, 63, 81, 118, 321, 303, 266, 44, 339}},
        {4, {72, 102, 131, 161, 190, 220, 249, 279, 308, 44, 339}},
        {32, {72, 102, 131, 161, 190, 220, 249, 279, 308, 44, 339}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(tickPositions(row(c.id).ticks), c.xs) << c.id;
}

TEST(BarRules, LowPowerEndsOnlyATemperatureFault) {
    EXPECT_TRUE(tempFaultCleared(215, 10));
    EXPECT_TRUE(tempFaultCleared(215, 1));
    EXPECT_FALSE(tempFaultCleared(215, 11));
    EXPECT_FALSE(tempFaultCleared(216, 5));
    EXPECT_FALSE(tempFaultCleared(0, 5));
}
