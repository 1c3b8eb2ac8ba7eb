/*
 * Turns digit steps and typed text into hertz, and hertz into display and dialog text, keeping no
 * state between calls. stepFrequency picks a multiplier and a correction, then clamps; its caller
 * sends the result and stores it once the radio accepts it. Typed numbers go through one exact
 * decimal reader and are checked by range, so a step stops at the range's edge while a dialog
 * entry beyond it is asked for again.
 */
#include "panel/frequency_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    // An upward step may go past the top digit, as 900,000 Hz can gain a 1 MHz digit; a downward
    // one has nothing to take from there.
    if (!up && d > n) {
        out.unchanged = true;
        out.freq = s.freq;
        return out;
    }
    const long long u = powerOfTen(d - 1);
    const long long f = s.freq;
    long long m = 1, c = 0;
    if (s.round5) {
        // c removes the digits below d: digit 4 of 14,253,700 stepped up has m = 2 and c = 700 and
        // gives 14,255,000; stepped down, m = 3 gives 14,250,000. A digit already at 0 or 5 moves
        // a full 5. When the number is shorter than d, c is the whole number, leaving 5 * u before
        // clamping.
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
            // Digit 4 with 14,253,000 in the history and 14,257,000 now: up, h wraps from 3,000 to
            // 13,000, c is -6,000 and the result 14,273,000; down, c is 4,000 and the result
            // 14,243,000. The wrap keeps the correction in the direction of tuning.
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
    // Stopping when v runs out also withholds a separator with no digit to its left: 30,000 Hz
    // gives 30.000 without a comma. Zero leaves the field blank, and nine digits fit.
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
    // Added to the display's left edge of 145, these must match kColumns: digit 4 gives 145 + 84 =
    // 229, text position 6.
    static constexpr int kOffsets[8] = {132, 118, 104, 84, 70, 56, 36, 22};
    return kOffsets[std::clamp(digit, 1, 8) - 1];
}

namespace {
// A decimal number scaled by 10^decimals and truncated toward zero, as a C conversion reads
// it (leading blanks, a sign, digits with at most one point, anything else ends it).
struct Scaled {
    long long value = 0;  // signed
    bool negative = false;
    bool nonzero = false;  // some digit, kept or dropped, is not 0
};

Scaled readScaled(std::string_view text, int decimals) {
    constexpr long long kCeiling = 1'000'000'000'000'000LL;  // far beyond anything tunable
    Scaled out;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    long long v = 0;
    int kept = -1;  // decimals read so far; -1 before the point
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && kept < 0) {
            kept = 0;
            continue;
        }
        if (ch < '0' || ch > '9') break;
        // Noted before surplus decimals are skipped, so parseOffset can refuse -0.0000001 although
        // its value is cut to 0.
        out.nonzero = out.nonzero || ch != '0';
        if (kept >= decimals) continue;
        // Past the ceiling the value stops growing, below 10^16: it cannot overflow and still
        // fails the callers' range checks.
        if (v < kCeiling) v = v * 10 + (ch - '0');
        if (kept >= 0) ++kept;
    }
    // Fills in missing decimals: 7.1 read with three decimals stands at 71 here and becomes 7100.
    for (int k = std::max(kept, 0); k < decimals; ++k)
        if (v < kCeiling) v *= 10;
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
