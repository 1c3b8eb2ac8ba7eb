#include "core/rules/typed_frequency.h"

#include <charconv>
#include <cstring>

namespace {
int digitCount(const char* buf) {
    int n = 0;
    for (const char* p = buf; *p; ++p)
        if (*p >= '0' && *p <= '9') ++n;
    return n;
}
}  // namespace

TypedDigit appendTypedDigit(char (&buf)[12], char digit, bool transverterOn) {
    const std::size_t len = std::strlen(buf);
    if (len == 0 && digit == '0') return TypedDigit::Ignored;
    if (digitCount(buf) >= (transverterOn ? 9 : 8) || len + 1 >= sizeof buf) return TypedDigit::Full;
    buf[len] = digit;
    buf[len + 1] = '\0';
    return TypedDigit::Appended;
}

bool dropTypedChar(char (&buf)[12]) {
    std::size_t len = std::strlen(buf);
    if (len == 0) return false;
    const bool point = buf[len - 1] == '.';
    buf[--len] = '\0';
    if (point && len > 0) buf[--len] = '\0';
    return point;
}

double typedHertz(const char* buf, bool transverterOn, i32 offset) {
    // Not strtod: the locale the toolkit sets may take a comma for the decimal point.
    double khz = 0.0;
    std::from_chars(buf, buf + std::strlen(buf), khz);
    const double hz = khz * 1000.0;
    return transverterOn ? hz - offset : hz;
}

bool typedFrequencyInRange(double hertz) {
    return hertz >= 30000.0 && hertz <= 30000000.0;
}

void appendTypedPoint(char (&buf)[12]) {
    const std::size_t len = std::strlen(buf);
    if (len + 1 >= sizeof buf) return;
    buf[len] = '.';
    buf[len + 1] = '\0';
}
