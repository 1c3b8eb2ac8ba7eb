// The frequency displays' arithmetic: digit steps, the acceleration's snap, the display
// text and its columns, and the kilohertz readings of typed and entered frequencies.
#include "panel/rules/frequency_steps.h"

#include <gtest/gtest.h>

namespace {
StepOutcome step(i32 freq, int val, bool round5 = false, int tuning_step = 0, int tuning_max = 0,
                 i32 history = 0) {
    DigitStep s;
    s.freq = freq;
    s.val = val;
    s.round5 = round5;
    s.tuning_step = tuning_step;
    s.tuning_max = tuning_max;
    s.history = history;
    return stepFrequency(s);
}
}  // namespace

TEST(StepArithmetic, PlainStepsBeyondTheNumberAndTheLimits) {
    const struct {
        i32 freq;
        int val;
        double expected;
    } cases[] = {
        {14200000, 4, 14201000}, {14200000, -4, 14199000}, {14200000, -1, 14199999},
        {9000000, 8, 19000000},  // the 10 MHz digit the number does not have yet
        {29999999, 8, 30000000}, {30000, -1, 30000},       {30000, -5, 30000},
        {29999000, 4, 30000000}, {35000, -4, 34000},
    };
    for (const auto& c : cases) {
        const StepOutcome o = step(c.freq, c.val);
        EXPECT_FALSE(o.unchanged) << c.freq << " " << c.val;
        EXPECT_EQ(o.freq, c.expected) << c.freq << " " << c.val;
    }
    // Down a digit beyond the number: nothing moves, with or without round-to-5.
    EXPECT_TRUE(step(9000000, -8).unchanged);
    EXPECT_TRUE(step(9000000, -8, true).unchanged);
    EXPECT_FALSE(step(9000000, -7).unchanged);
}

TEST(StepArithmetic, RoundToFiveLandsOnTheNextMultipleOfFive) {
    const struct {
        i32 freq;
        int val;
        double expected;
    } cases[] = {
        {14252345, 4, 14255000},  {14255000, 4, 14260000}, {14252345, -4, 14250000}, {14250000, -4, 14245000},
        {14257000, -4, 14255000}, {14257000, 4, 14260000}, {14252345, 1, 14252350},  {14252345, -1, 14252340},
        {14252343, 1, 14252345},  {14252345, 5, 14300000}, {14252345, -6, 14000000}, {14252345, 8, 30000000},
        {123456, 7, 5000000},    // beyond the number: the digit becomes 5, all below clear
        {9000000, 8, 30000000},  // 50 MHz, clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(step(c.freq, c.val, true).freq, c.expected) << c.freq << " " << c.val;
}

TEST(StepArithmetic, AccelerationMultipliesAndFirstStepOfTenSnapsToTheHistoryDigit) {
    const struct {
        i32 freq, history;
        int val, tuning_step, tuning_max;
        double expected;
        bool takesMax;
    } cases[] = {
        {14200008, 14200003, 1, 4, 0, 14200012, false},   // 4 per step, no snap below 10
        {14200008, 14200003, 1, 10, 0, 14200023, true},   // up 15: ends in 3 again
        {14200008, 14200003, -1, 10, 0, 14199993, true},  // down 15
        {14200001, 14200003, -1, 10, 0, 14199983, true},  // down 18, borrowing
        {14200001, 14200003, 1, 10, 0, 14200013, true},   // up 12
        {14200003, 14200003, 1, 10, 0, 14200013, true},   // already there: plain 10
        {14200008, 14200003, 1, 10, 1, 14200018, false},  // snapped before: plain 10
        {14200080, 14200030, 2, 10, 0, 14200230, true},   // the 10 Hz digit keeps its 3
    };
    for (const auto& c : cases) {
        const StepOutcome o = step(c.freq, c.val, false, c.tuning_step, c.tuning_max, c.history);
        EXPECT_EQ(o.freq, c.expected) << c.freq << " " << c.val << " step " << c.tuning_step;
        EXPECT_EQ(o.takesMax, c.takesMax) << c.freq << " " << c.val << " step " << c.tuning_step;
    }
    // Round-to-5 wins over the acceleration.
    EXPECT_EQ(step(14252345, 4, true, 10, 0, 14200003).freq, 14255000);
}

TEST(StepArithmetic, RoundToFiveBy) {
    const struct {
        bool shift, caps;
        int caps_lock_tune;
        bool expected;
    } cases[] = {{false, false, 1, false},
                 {true, false, 0, true},
                 {false, true, 1, true},
                 {false, true, 0, false},
                 {true, true, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(roundToFive(c.shift, c.caps, c.caps_lock_tune), c.expected)
            << c.shift << c.caps << c.caps_lock_tune;
}

TEST(FreqText, ElevenCharactersInKilohertz) {
    const struct {
        long long hz;
        const char* text;
    } cases[] = {
        {14250000, " 14,250.000"}, {14249500, " 14,249.500"},  {130250000, "130,250.000"},
        {1234567, "  1,234.567"},  {999999, "    999.999"},    {30000, "     30.000"},
        {29500, "     29.500"},    {530000000, "530,000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(frequencyText(c.hz), c.text) << c.hz;
}

TEST(FreqText, ShownFrequencyCarriesRitOnlyOnReceive) {
    EXPECT_EQ(shownReceive(14250000, -500, 0, 116000000), 14249500);
    EXPECT_EQ(shownTransmit(14250000, 0, 116000000), 14250000);
    EXPECT_EQ(shownReceive(14250000, 0, 1, 116000000), 130250000);
    EXPECT_EQ(shownTransmit(14250000, 1, 116000000), 130250000);
}

TEST(FreqText, DigitCursorStandsOnItsDigitsColumn) {
    // Text positions of the digits 1 Hz ... 10 MHz in the 11-character field.
    const int positions[8] = {10, 9, 8, 6, 5, 4, 2, 1};
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(145 + cursorOffset(d), frequencyColumn(positions[d - 1])) << d;
    EXPECT_EQ(cursorOffset(9), cursorOffset(8));
    // 14-pixel digits, 6-pixel separators.
    for (int pos = 1; pos < 11; ++pos) {
        const bool afterSeparator = pos == 4 || pos == 8;
        EXPECT_EQ(frequencyColumn(pos) - frequencyColumn(pos - 1), afterSeparator ? 6 : 14) << pos;
    }
}

TEST(FreqEntryRules, KilohertzReadExactlyToTheHertz) {
    const struct {
        const char* text;
        long long hz;
    } cases[] = {
        {"7000.", 7000000},
        {"7000", 7000000},
        {"144200.", 144200000},
        {"14250.001", 14250001},  // a binary double times 1000 would truncate to ...000
        {"14250.0019", 14250001},
        {" 14250.5", 14250500},
        {"30.", 30000},
        {".5", 500},
        {"7k", 7000},
        {"abc", 0},
        {"", 0},
        {"-5", -5000},
        {"1.2.3", 1200},
        // an exponent is part of the number
        {"1.4e4", 14000000},
        {"1.4E+4", 14000000},
        {"142.5e2", 14250000},
        {"14250001e-3", 14250001},
        {"1.4249999e4", 14249999},
        {"1e-3", 1},
        {"1e-4", 0},
        {"0e999", 0},
        {"1e", 1000},  // no exponent digits: the number ends before the "e"
        {"1e+", 1000},
        {"e4", 0},
        {"1e99", 1'000'000'000'000'000LL},  // far beyond anything tunable
        // infinity and not-a-number: far outside every range, of their sign
        {"inf", 1'000'000'000'000'000LL},
        {"INFINITY", 1'000'000'000'000'000LL},
        {" nan", 1'000'000'000'000'000LL},
        {"-inf", -1'000'000'000'000'000LL},
        {"in", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(kilohertzToHertz(c.text), c.hz) << c.text;
}

TEST(FreqEntryRules, DialogPromptsAndTexts) {
    EXPECT_EQ(frequencyPrompt(0, 116000000), "Enter in kHz (30.000 to 30000.000)");
    EXPECT_EQ(frequencyPrompt(1, 116000000), "Enter in kHz (116030.000 to 146000.000)");
    EXPECT_EQ(frequencyPrompt(1, 0), "Enter in kHz (30.000 to 30000.000)");
    EXPECT_EQ(frequencyPrompt(1, 1234567), "Enter in kHz (1264.567 to 31234.567)");
    EXPECT_EQ(dialogFrequencyText(14250000), "14250.000");
    EXPECT_EQ(dialogFrequencyText(130250000), "130250.000");
    EXPECT_EQ(dialogFrequencyText(30001), "30.001");
    EXPECT_EQ(dialogFieldLength(0), 10);
    EXPECT_EQ(dialogFieldLength(1), 11);
}

TEST(FreqEntryRules, TransverterOffsetInMegahertz) {
    EXPECT_EQ(offsetText(116000000), "116.000");
    EXPECT_EQ(offsetText(0), "  0.000");
    EXPECT_EQ(offsetText(2500000), "  2.500");
    const struct {
        const char* text;
        std::optional<i32> hz;
    } cases[] = {
        {"116", 116000000},
        {"144.5", 144500000},
        {"500", 500000000},
        {"0", 0},
        {"-0", 0},
        {"0.0000009", 0},
        {"500.000001", std::nullopt},
        {"-1", std::nullopt},
        {"-0.5", std::nullopt},
        {"1e9", std::nullopt},
        {"5e2", 500000000},
        {"1.16e2", 116000000},
        {"5.00000001e2", std::nullopt},
        {"-0e3", 0},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-nan", std::nullopt},
        {"-inf", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOffset(c.text), c.hz) << c.text;
}
