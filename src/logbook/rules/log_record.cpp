#include "logbook/rules/log_record.h"

#include <bit>
#include <cstring>

namespace {
enum RecordOffset : int {
    kMonDay = 0,
    kYear = 2,
    kUtc = 4,
    kModePwr = 6,
    kFreqA = 8,
    kRstS = 12,
    kSndOver = 14,
    kRstR = 16,
    kRcvOver = 18,
    kContact = 20,
    kQth = 28,
    kComment = 44,
};

void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

int get16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

// A text field always ends in a NUL within its width, whatever the memory held.
template <std::size_t N>
void putText(std::uint8_t* p, const char (&text)[N]) {
    const std::size_t n = strnlen(text, N - 1);
    std::memcpy(p, text, n);
    std::memset(p + n, 0, N - n);
}

template <std::size_t N>
void getText(const std::uint8_t* p, char (&text)[N]) {
    std::memcpy(text, p, N);
    text[N - 1] = '\0';
}

// The leading digits of a run, skipping anything else, at most `keep` of them.
int digitsOf(std::string_view s, int keep) {
    int value = 0, taken = 0;
    for (char c : s) {
        if (c < '0' || c > '9' || taken == keep) continue;
        value = value * 10 + (c - '0');
        ++taken;
    }
    return value;
}
}  // namespace

std::array<std::uint8_t, kLogRecordSize> encodeLogRecord(const LOG_DATA& r) {
    std::array<std::uint8_t, kLogRecordSize> b{};
    put16(&b[kMonDay], r.mon_day);
    put16(&b[kYear], r.year);
    put16(&b[kUtc], r.utc);
    put16(&b[kModePwr], r.mode_pwr);
    const auto bits = std::bit_cast<std::uint32_t>(r.freq_a);
    for (int i = 0; i < 4; ++i) b[kFreqA + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    put16(&b[kRstS], r.rst_s);
    put16(&b[kSndOver], r.snd_over);
    put16(&b[kRstR], r.rst_r);
    put16(&b[kRcvOver], r.rcv_over);
    putText(&b[kContact], r.contact);
    putText(&b[kQth], r.qth);
    putText(&b[kComment], r.comment);
    return b;
}

LOG_DATA decodeLogRecord(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    LOG_DATA r;
    r.mon_day = get16(p + kMonDay);
    r.year = get16(p + kYear);
    r.utc = get16(p + kUtc);
    r.mode_pwr = get16(p + kModePwr);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(p[kFreqA + i]) << (8 * i);
    r.freq_a = std::bit_cast<float>(bits);
    r.rst_s = get16(p + kRstS);
    r.snd_over = get16(p + kSndOver);
    r.rst_r = get16(p + kRstR);
    r.rcv_over = get16(p + kRcvOver);
    getText(p + kContact, r.contact);
    getText(p + kQth, r.qth);
    getText(p + kComment, r.comment);
    return r;
}

LOG_DATA stampLogRecord(LOG_DATA r, const Stamp& utc, int mode, int pwr_out, std::int32_t freq_a) {
    r.mon_day = utc.month * 256 + utc.day;
    r.year = utc.year % 100;
    r.utc = utc.hour * 100 + utc.minute;
    r.mode_pwr = mode * 256 + pwr_out;
    r.freq_a = static_cast<float>(freq_a);
    return r;
}

Report parseReport(std::string_view text) {
    const std::size_t plus = text.find('+');
    Report r;
    r.rst = digitsOf(text.substr(0, plus), 3);
    if (plus != std::string_view::npos) r.over = digitsOf(text.substr(plus + 1), 2);
    return r;
}
