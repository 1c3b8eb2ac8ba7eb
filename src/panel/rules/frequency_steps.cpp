#include "panel/rules/frequency_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

double clampToTunable(double hz) {
    return std::clamp(hz, double(kLowestTunable), double(kHighestTunable));
}

bool withinTunable(double hz) {
    return hz >= kLowestTunable && hz <= kHighestTunable;
}

long long powerOfTen(int exponent) {
    long long p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

int digitOf(long long v, int d) {
    if (d < 1 || d > 18) return 0;
    return static_cast<int>((std::llabs(v) / powerOfTen(d - 1)) % 10);
}

int digitCount(long long v) {
    int n = 0;
    for (v = std::llabs(v); v > 0; v /= 10) ++n;
    return n;
}

bool roundToFive(bool shiftDown, bool capsLockOn, int caps_lock_tune) {
    return shiftDown || (capsLockOn && caps_lock_tune == 1);
}

StepOutcome stepFrequency(const DigitStep& s) {
    StepOutcome out;
    const int d = std::abs(s.val);
    const bool up = s.val > 0;
    const int n = digitCount(s.freq);
    if (!up && d > n) {
        out.unchanged = true;
        out.freq = s.freq;
        return out;
    }
    const long long u = powerOfTen(d - 1);
    const long long f = s.freq;
    long long m = 1, c = 0;
    if (s.round5) {
        const long long r = f % u;
        if (n < d) {
            m = 5;
            c = r;
        } else {
            const int x = digitOf(f, d);
            if (up)
                m = x < 5 ? 5 - x : 10 - x;
            else
                m = x > 5 ? x - 5 : (x == 0 ? 5 : x);
            if (d > 1) c = r;
        }
    } else {
        m = s.tuning_step > 0 ? s.tuning_step : 1;
        if (s.tuning_step == 10 && s.tuning_max == 0) {
            // From here on digit d keeps the value it had when the tuning began; the carry
            // moves the digit above it.
            out.takesMax = true;
            long long h = digitOf(s.history, d) * u;
            long long x = digitOf(f, d) * u;
            if (h != x) {
                if (up) {
                    if (h < x) h += 10 * u;
                } else {
                    if (x < h) x += 10 * u;
                }
                c = x - h;
            }
        }
    }
    const long long stepped = up ? f + m * u - c : f - m * u - c;
    out.freq = clampToTunable(static_cast<double>(stepped));
    return out;
}

long long shownReceive(i32 freq_a, int rit, int trans_on_off, i32 trans_offset) {
    return static_cast<long long>(freq_a) + rit + (trans_on_off == 1 ? trans_offset : 0);
}

long long shownTransmit(i32 freq_b, int trans_on_off, i32 trans_offset) {
    return static_cast<long long>(freq_b) + (trans_on_off == 1 ? trans_offset : 0);
}

std::string frequencyText(long long hz) {
    std::string s(11, ' ');
    long long v = std::llabs(hz);
    for (int pos = 10; v > 0 && pos >= 0; --pos) {
        if (pos == 7) s[pos--] = '.';
        if (pos == 3) s[pos--] = ',';
        s[pos] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return s;
}

int frequencyColumn(int position) {
    static constexpr int kColumns[11] = {153, 167, 181, 195, 201, 215, 229, 243, 249, 263, 277};
    return kColumns[std::clamp(position, 0, 10)];
}

int cursorOffset(int digit) {
    static constexpr int kOffsets[8] = {132, 118, 104, 84, 70, 56, 36, 22};
    return kOffsets[std::clamp(digit, 1, 8) - 1];
}

namespace {
// A decimal number scaled by 10^decimals and truncated toward zero, as a C conversion reads
// it: leading blanks, a sign, digits with at most one point, an exponent ("1.4e4"); anything
// else ends it. Infinity and not-a-number read as far beyond anything tunable, of their sign,
// so that every range refuses them.
struct Scaled {
    long long value = 0;  // signed
    bool negative = false;
    bool nonzero = false;  // some digit, kept or dropped, is not 0
};

bool startsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if ((text[at + k] | 0x20) != word[k]) return false;
    return true;
}

Scaled readScaled(std::string_view text, int decimals) {
    constexpr long long kCeiling = 1'000'000'000'000'000LL;  // far beyond anything tunable
    constexpr int kExponentLimit = 100;                      // past it every value is 0 or the ceiling
    Scaled out;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    if (startsWithWord(text, i, "inf") || startsWithWord(text, i, "nan")) {
        out.nonzero = true;
        out.value = out.negative ? -kCeiling : kCeiling;
        return out;
    }
    std::string digits;
    int fraction = 0;  // digits after the point
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        if (ch < '0' || ch > '9') break;
        out.nonzero = out.nonzero || ch != '0';
        digits += ch;
        if (point) ++fraction;
    }
    int exponent = 0;
    if (!digits.empty() && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool down = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) down = text[j++] == '-';
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentLimit);
        if (down) exponent = -exponent;
    }
    // value = digits x 10^shift, the digits past the point of truncation dropped
    const int shift = decimals + exponent - fraction;
    const long long kept = static_cast<long long>(digits.size()) + std::min(shift, 0);
    long long v = 0;
    for (long long k = 0; k < kept; ++k)
        if (v < kCeiling) v = v * 10 + (digits[static_cast<std::size_t>(k)] - '0');
    for (int k = 0; k < shift && v != 0 && v < kCeiling; ++k) v *= 10;
    v = std::min(v, kCeiling);
    out.value = out.negative ? -v : v;
    return out;
}
}  // namespace

long long kilohertzToHertz(std::string_view text) {
    return readScaled(text, 3).value;
}

namespace {
// "%-10.3f" cut after its third decimal: the number with three decimals, no padding.
std::string limit(double khz) {
    char s[40];
    std::snprintf(s, sizeof s, "%.3f", khz);
    return s;
}
}  // namespace

std::string frequencyPrompt(int trans_on_off, i32 trans_offset) {
    if (trans_on_off != 1) return "Enter in kHz (30.000 to 30000.000)";
    const double base = trans_offset / 1000.0;
    return "Enter in kHz (" + limit(base + 30.0) + " to " + limit(base + 30000.0) + ")";
}

std::string dialogFrequencyText(long long hz) {
    char s[40];
    std::snprintf(s, sizeof s, "%lld.%03lld", hz / 1000, std::llabs(hz % 1000));
    return s;
}

int dialogFieldLength(int trans_on_off) {
    return trans_on_off == 1 ? 11 : 10;
}

std::string offsetText(i32 trans_offset) {
    char s[40];
    std::snprintf(s, sizeof s, "%7.3f", trans_offset / 1000000.0);
    return s;
}

std::optional<i32> parseOffset(std::string_view text) {
    const Scaled v = readScaled(text, 6);
    if (v.negative && v.nonzero) return std::nullopt;
    if (v.value > 500'000'000) return std::nullopt;
    return static_cast<i32>(v.negative ? 0 : v.value);
}
