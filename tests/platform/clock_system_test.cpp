#include "platform/clock_system.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

tm local(const timespec& ts) {
    tm parts{};
    localtime_r(&ts.tv_sec, &parts);
    return parts;
}

// Noon on 15 March 2023, local time, with a fraction of a second.
timespec sample() {
    tm parts{};
    parts.tm_year = 123;
    parts.tm_mon = 2;
    parts.tm_mday = 15;
    parts.tm_hour = 12;
    parts.tm_min = 34;
    parts.tm_sec = 56;
    parts.tm_isdst = -1;
    return timespec{mktime(&parts), 780'000'000L};
}

}  // namespace

// The setters must never run here: the tests may run with the privilege to change the clock.

TEST(SystemClock, NewTimeOfDayKeepsTheDate) {
    const auto ts = withTimeOfDay(sample(), {23, 5, 9, 42});
    ASSERT_TRUE(ts);
    const tm parts = local(*ts);
    EXPECT_EQ(parts.tm_year, 123);
    EXPECT_EQ(parts.tm_mon, 2);
    EXPECT_EQ(parts.tm_mday, 15);
    EXPECT_EQ(parts.tm_hour, 23);
    EXPECT_EQ(parts.tm_min, 5);
    EXPECT_EQ(parts.tm_sec, 9);
    EXPECT_EQ(ts->tv_nsec, 420'000'000L);
}

TEST(SystemClock, NewDateKeepsTheTimeOfDay) {
    const auto ts = withDate(sample(), {2024, 2, 29, 0});
    ASSERT_TRUE(ts);
    const tm parts = local(*ts);
    EXPECT_EQ(parts.tm_year, 124);
    EXPECT_EQ(parts.tm_mon, 1);
    EXPECT_EQ(parts.tm_mday, 29);
    EXPECT_EQ(parts.tm_wday, 4);  // a Thursday
    EXPECT_EQ(parts.tm_hour, 12);
    EXPECT_EQ(parts.tm_min, 34);
    EXPECT_EQ(parts.tm_sec, 56);
    EXPECT_EQ(ts->tv_nsec, 780'000'000L);
}

TEST(SystemClock, RefusesImpossibleTimesAndDates) {
    const TimeOfDay badTimes[] = {{24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 100}};
    for (const auto& t : badTimes) EXPECT_FALSE(withTimeOfDay(sample(), t)) << t.hour << ':' << t.minute;
    const CalendarDate badDates[] = {{2023, 2, 29, 0}, {2100, 2, 29, 0}, {2023, 4, 31, 0}, {2023, 13, 1, 0},
                                     {2023, 0, 1, 0},  {2023, 1, 0, 0},  {1969, 12, 31, 0}};
    for (const auto& d : badDates)
        EXPECT_FALSE(withDate(sample(), d)) << d.year << '-' << d.month << '-' << d.day;
    EXPECT_TRUE(withDate(sample(), {2000, 2, 29, 0}));
    EXPECT_TRUE(withDate(sample(), {2023, 12, 31, 0}));
}

TEST(SystemClock, ReadsTheLocalCalendar) {
    SystemClock clock;
    // Compared with Qt's reading of the same clock; read again should midnight pass in between.
    CalendarDate d = clock.date();
    QDate q = QDate::currentDate();
    if (d.day != clock.date().day) {
        d = clock.date();
        q = QDate::currentDate();
    }
    EXPECT_EQ(d.year, q.year());
    EXPECT_EQ(d.month, q.month());
    EXPECT_EQ(d.day, q.day());
    EXPECT_EQ(d.dayOfWeek, q.dayOfWeek() % 7);

    const TimeOfDay t = clock.timeOfDay();
    EXPECT_GE(t.hundredths, 0);
    EXPECT_LE(t.hundredths, 99);
    EXPECT_LE(t.hour, 23);
}
