// What the station-setting dialogs offer and accept: the UTC offset, the PC time and date,
// the call sign, the printer port and the calibration frequency.
#include "functions/rules/station_entry.h"

#include <gtest/gtest.h>

TEST(StationEntry, UtcOffsetShownInHoursWithTheSignOfEitherPart) {
    const struct {
        int hr, min;
        const char* text;
    } cases[] = {{5, 45, "5.75"},   {-3, -30, "-3.5"}, {0, 0, "0.0"},   {0, -15, "-0.25"},
                 {-14, 0, "-14.0"}, {2, 20, "2.0"},    {12, 30, "12.5"}};
    for (const auto& c : cases) EXPECT_EQ(utcOffsetText(c.hr, c.min), c.text) << c.hr << ":" << c.min;
}

TEST(StationEntry, UtcOffsetEntryKeepsQuarterHoursAndTheRange) {
    const struct {
        const char* text;
        bool ok;
        int hr, min;
    } cases[] = {
        {"-5.5", true, -5, -30}, {"5.6", true, 5, 0},     {"5.75", true, 5, 45},   {"-0.25", true, 0, -15},
        {"14", true, 14, 0},     {"-14.0", true, -14, 0}, {" +3.25", true, 3, 15}, {"0", true, 0, 0},
        {"15", false, 0, 0},     {"-14.25", false, 0, 0}, {"14.1", false, 0, 0},   {"abc", false, 0, 0},
        {"", false, 0, 0},       {"--5", false, 0, 0},    {"inf", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto v = parseUtcOffset(c.text);
        ASSERT_EQ(v.has_value(), c.ok) << c.text;
        if (!v) continue;
        EXPECT_EQ(v->hr, c.hr) << c.text;
        EXPECT_EQ(v->min, c.min) << c.text;
    }
}

TEST(StationEntry, TimeEntryTakesAOneOrTwoDigitHour) {
    EXPECT_EQ(timeEntryText({7, 5, 9, 42}), "07:05:09");
    const struct {
        const char* text;
        bool ok;
        int h, m, s;
    } cases[] = {
        {"7:05:09", true, 7, 5, 9},   {"07:05:09", true, 7, 5, 9},  {"23:59:59", true, 23, 59, 59},
        {"0:00:00", true, 0, 0, 0},   {"24:00:00", false, 0, 0, 0}, {"12:60:00", false, 0, 0, 0},
        {"12:00:60", false, 0, 0, 0}, {"12:00", false, 0, 0, 0},    {"ab:cd:ef", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto t = parseTimeEntry(c.text);
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (!t) continue;
        EXPECT_EQ(t->hour, c.h) << c.text;
        EXPECT_EQ(t->minute, c.m) << c.text;
        EXPECT_EQ(t->second, c.s) << c.text;
    }
}

TEST(StationEntry, DateEntryChecksRangesNotMonthLengths) {
    EXPECT_EQ(dateEntryText({2026, 3, 5, 4}), "03-05-26");
    EXPECT_EQ(dateEntryText({1999, 12, 31, 5}), "12-31-99");
    const struct {
        const char* text;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"02-30-99", true, 1999, 2, 30},  // the calendar, not the panel, refuses this one
        {"01-01-95", true, 2095, 1, 1},  {"12-31-96", true, 1996, 12, 31}, {"3-5-26", true, 2026, 3, 5},
        {"13-01-99", false, 0, 0, 0},    {"01-32-99", false, 0, 0, 0},     {"00-10-99", false, 0, 0, 0},
        {"01-00-99", false, 0, 0, 0},    {"01/01/99", false, 0, 0, 0},     {"01-01-", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto d = parseDateEntry(c.text);
        ASSERT_EQ(d.has_value(), c.ok) << c.text;
        if (!d) continue;
        EXPECT_EQ(d->year, c.y) << c.text;
        EXPECT_EQ(d->month, c.m) << c.text;
        EXPECT_EQ(d->day, c.d) << c.text;
    }
    EXPECT_EQ(parseDateEntry("12-22-26")->dayOfWeek, 2) << "22 December 2026 is a Tuesday";
}

TEST(StationEntry, CallSignKeepsLettersAndDigitsInCapitals) {
    EXPECT_EQ(callSignFrom("x1-yz"), "X1YZ");
    EXPECT_EQ(callSignFrom(" w1/aw p "), "W1AWP");
    EXPECT_EQ(callSignFrom("abcdefghijklmn"), "ABCDEFGHIJK") << "at most 11";
    EXPECT_EQ(callSignFrom("-/ "), "");
}

TEST(StationEntry, PrinterPortAndCalibrationFrequencyRanges) {
    EXPECT_EQ(parsePrinterPort("2"), 2);
    for (const char* bad : {"0", "4", "x", ""}) EXPECT_FALSE(parsePrinterPort(bad)) << bad;

    EXPECT_EQ(refCalFreqText(10000000), "10000.000");
    EXPECT_EQ(refCalFreqText(30000), "30.000");
    EXPECT_EQ(parseRefCalFreq("14250.001"), 14250001) << "read exactly to the hertz";
    EXPECT_EQ(parseRefCalFreq("30"), 30000);
    EXPECT_EQ(parseRefCalFreq("30000.000"), 30000000);
    EXPECT_EQ(parseRefCalFreq("1e4"), 10000000);
    for (const char* bad : {"29.999", "30000.001", "abc", "", "3e5", "inf", "nan"})
        EXPECT_FALSE(parseRefCalFreq(bad)) << bad;
}
