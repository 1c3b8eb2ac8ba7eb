#include "functions/rules/channel_text.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "panel/rules/agc.h"

bool channelEmpty(const CHAN& c) {
    return c.freq_b == kEmptyChannelFreq;
}

CHAN clearedChannel() {
    return {0, kEmptyChannelFreq, kEmptyChannelFreq, USB, 249, 3};
}

int leadingInt(const std::string& text) {
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double leadingNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

std::optional<int> acceptChannel(const std::string& text) {
    const int n = leadingInt(text);
    if (n < 0 || n > kChannels) return std::nullopt;
    return n;
}

std::optional<int> acceptGroup(const std::string& text) {
    const int n = leadingInt(text);
    if (n < 0 || n > 5) return std::nullopt;
    return n;
}

std::optional<float> acceptDwell(const std::string& text) {
    const float v = static_cast<float>(leadingNumber(text));
    if (!(v >= 0.2f && v <= 10.0f)) return std::nullopt;  // NaN is refused as well
    return v;
}

std::string dwellText(float dwell) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4.1f", static_cast<double>(dwell));
    return buf;
}

std::string frequencyField(i32 hertz) {
    std::string field(10, ' ');
    // The magnitude, so that a negative value read from a file cannot index outside the digits.
    unsigned long long rest = hertz < 0
                                  ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(hertz))
                                  : static_cast<unsigned long long>(hertz);
    int pos = 9;
    do {
        if (pos == 6) field[pos--] = '.';
        if (pos == 2) field[pos--] = ',';
        field[pos--] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && pos >= 0);
    if (hertz < 0 && pos >= 0) field[pos] = '-';
    return field;
}

const char* modeTableText(int mode) {
    switch (mode) {
        case AM:
            return " AM";
        case CW:
            return " CW";
        case FM:
            return " FM";
        case USB:
            return "USB";
        case LSB:
            return "LSB";
        default:
            return "";
    }
}

const char* modePrintName(int mode) {
    switch (mode) {
        case AM:
            return "AM    ";
        case CW:
            return "CW    ";
        case FM:
            return "FM    ";
        case USB:
            return "USB   ";
        case LSB:
            return "LSB   ";
        default:
            return "";
    }
}

std::string filterName(const BPF_FILTERS (&filters)[13], int bpf) {
    for (const BPF_FILTERS& f : filters)
        if (f.val == bpf) return std::string(f.str, strnlen(f.str, sizeof f.str));
    return {};
}

std::string printHeader() {
    return "\nCh   Lockout      Rx              Tx         Mode   AGC       BPF\n\n";
}

std::string printLine(int number, const CHAN& c, const BPF_FILTERS (&filters)[13]) {
    char num[16], agc[48];
    std::snprintf(num, sizeof num, "%3d", number);
    std::snprintf(agc, sizeof agc, "%5.3fs  ", static_cast<double>(ConvertAGC(c.agc)));
    std::string line = num;
    line += c.lockout != 0 ? "    on    " : "    off   ";
    line += frequencyField(c.freq_a) + "kHz   ";
    line += frequencyField(c.freq_b) + "kHz   ";
    line += modePrintName(c.mode);
    line += agc;
    line += filterName(filters, c.bpf);
    line += "\n";
    return line;
}
