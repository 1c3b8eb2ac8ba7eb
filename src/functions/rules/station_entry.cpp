#include "functions/rules/station_entry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "panel/rules/frequency_steps.h"

namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field of one or two digits and nothing else.
std::optional<int> smallNumber(std::string_view s) {
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The part of `s` from `pos` of at most `n` characters; empty past the end.
std::string_view field(std::string_view s, std::size_t pos, std::size_t n) {
    return pos >= s.size() ? std::string_view{} : s.substr(pos, n);
}

// Sakamoto's rule: 0 = Sunday.
int dayOfWeek(int y, int m, int d) {
    static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) --y;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
}  // namespace

std::string utcOffsetText(int utc_hr, int utc_min) {
    const bool negative = utc_hr < 0 || utc_min < 0;
    const int minutes = std::abs(utc_min);
    const char* quarter = minutes == 45 ? "75" : minutes == 30 ? "5" : minutes == 15 ? "25" : "0";
    char s[32];
    std::snprintf(s, sizeof s, "%s%d.%s", negative ? "-" : "", std::abs(utc_hr), quarter);
    return s;
}

std::optional<UtcOffset> parseUtcOffset(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Not strtod: the toolkit's locale may take a comma for the decimal point.
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end == text.data() || !std::isfinite(v)) return std::nullopt;
    if (v < 0.0 || v > 14.0) return std::nullopt;
    const int sign = negative ? -1 : 1;
    const int hours = static_cast<int>(v);
    const double fraction = v - hours;
    const int minutes = fraction == 0.75 ? 45 : fraction == 0.5 ? 30 : fraction == 0.25 ? 15 : 0;
    return UtcOffset{sign * hours, sign * minutes};
}

std::string timeEntryText(const TimeOfDay& t) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return s;
}

std::optional<TimeOfDay> parseTimeEntry(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    // The hour is one character, or two when the second one is not the colon.
    const std::size_t hourLength = text.size() >= 2 && text[1] != ':' ? 2 : 1;
    const auto hour = smallNumber(text.substr(0, hourLength));
    const auto minute = smallNumber(field(text, hourLength + 1, 2));
    const auto second = smallNumber(field(text, hourLength + 4, 2));
    if (!hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return TimeOfDay{*hour, *minute, *second, 0};
}

std::string dateEntryText(const CalendarDate& d) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d-%02d-%02d", d.month, d.day, d.year % 100);
    return s;
}

std::optional<CalendarDate> parseDateEntry(std::string_view text) {
    text = trimmed(text);
    const std::size_t first = text.find('-');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto month = smallNumber(text.substr(0, first));
    const auto day = smallNumber(text.substr(first + 1, second - first - 1));
    const auto yy = smallNumber(field(text, second + 1, 2));
    if (!month || !day || !yy) return std::nullopt;
    const int year = *yy >= 96 ? 1900 + *yy : 2000 + *yy;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || year < 1996 || year > 2099) return std::nullopt;
    return CalendarDate{year, *month, *day, dayOfWeek(year, *month, *day)};
}

std::string callSignFrom(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (out.size() == 11) break;
        if (isDigit(c) || (c >= 'A' && c <= 'Z'))
            out += c;
        else if (c >= 'a' && c <= 'z')
            out += static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::optional<int> parsePrinterPort(std::string_view text) {
    const auto port = smallNumber(trimmed(text));
    if (!port || *port < 1 || *port > 3) return std::nullopt;
    return port;
}

std::string refCalFreqText(i32 hz) {
    return dialogFrequencyText(hz);
}

std::optional<i32> parseRefCalFreq(std::string_view text) {
    const long long hz = kilohertzToHertz(trimmed(text));
    if (hz < 30000 || hz > 30000000) return std::nullopt;
    return static_cast<i32>(hz);
}
