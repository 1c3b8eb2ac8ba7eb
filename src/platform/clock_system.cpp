#include "platform/clock_system.h"

namespace {

timespec now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}

tm localParts(time_t t) {
    tm parts{};
    ::localtime_r(&t, &parts);
    return parts;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Local broken-down time back to an instant, letting mktime decide about daylight saving.
std::optional<time_t> toInstant(tm parts) {
    parts.tm_isdst = -1;
    const time_t t = ::mktime(&parts);
    if (t == static_cast<time_t>(-1)) return std::nullopt;
    return t;
}

bool set(const std::optional<timespec>& ts) {
    return ts && ::clock_settime(CLOCK_REALTIME, &*ts) == 0;
}

}  // namespace

std::optional<timespec> withTimeOfDay(const timespec& now, const TimeOfDay& t) {
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
        t.hundredths < 0 || t.hundredths > 99)
        return std::nullopt;
    tm parts = localParts(now.tv_sec);
    parts.tm_hour = t.hour;
    parts.tm_min = t.minute;
    parts.tm_sec = t.second;
    const auto sec = toInstant(parts);
    if (!sec) return std::nullopt;
    return timespec{*sec, t.hundredths * 10'000'000L};
}

std::optional<timespec> withDate(const timespec& now, const CalendarDate& d) {
    if (d.year < 1970 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    tm parts = localParts(now.tv_sec);
    parts.tm_year = d.year - 1900;
    parts.tm_mon = d.month - 1;
    parts.tm_mday = d.day;
    const auto sec = toInstant(parts);
    if (!sec) return std::nullopt;
    return timespec{*sec, now.tv_nsec};
}

TimeOfDay SystemClock::timeOfDay() {
    const timespec ts = now();
    const tm parts = localParts(ts.tv_sec);
    return {parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(ts.tv_nsec / 10'000'000L)};
}

CalendarDate SystemClock::date() {
    const tm parts = localParts(now().tv_sec);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday};
}

bool SystemClock::setTimeOfDay(const TimeOfDay& t) {
    return set(withTimeOfDay(now(), t));
}

bool SystemClock::setDate(const CalendarDate& d) {
    return set(withDate(now(), d));
}
