#include "logbook/rules/logbook_files.h"

#include <algorithm>
#include <cstdio>

namespace {
void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

int get16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string folded(std::string_view s) {
    std::string f(s);
    for (char& c : f) c = lower(c);
    return f;
}
}  // namespace

std::array<std::uint8_t, kLogbookHeaderSize> encodeLogbookHeader(const LogbookHeader& h) {
    std::array<std::uint8_t, kLogbookHeaderSize> b{};
    put16(&b[0], h.record_size);
    put16(&b[kLogbookCountOffset], h.count);
    return b;
}

LogbookHeader decodeLogbookHeader(std::span<const std::uint8_t, kLogbookHeaderSize> bytes) {
    return {get16(&bytes[0]), get16(&bytes[kLogbookCountOffset])};
}

AppendCheck appendCheck(int count) {
    if (count < 0 || count > kLogbookMaxRecords) return AppendCheck::Unreadable;
    if (count == kLogbookMaxRecords) return AppendCheck::Full;
    return AppendCheck::Ok;
}

long logbookRecordOffset(int count) {
    return kLogbookHeaderSize + 60L * count;
}

std::string defaultLogbookStem(int year) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "zlog%02d01", ((year % 100) + 100) % 100);
    return stem;
}

std::array<std::uint8_t, kLogConfigSize> newLogConfig(int year) {
    std::array<std::uint8_t, kLogConfigSize> b{};
    const std::string stem = defaultLogbookStem(year);
    std::copy_n(stem.begin(), kLogConfigNameSize, b.begin());
    const int values[] = {0, 45, 35, 510, 335, 1};
    for (int i = 0; i < 6; ++i) put16(&b[kLogConfigHandleOffset + 2 * i], values[i]);
    return b;
}

std::string logConfigName(std::span<const std::uint8_t> first8) {
    std::string name;
    for (std::size_t i = 0; i < first8.size() && i < kLogConfigNameSize && first8[i] != 0; ++i)
        name += static_cast<char>(first8[i]);
    return name;
}

bool isLogbookFileName(std::string_view name) {
    return name.size() == 12 && sameIgnoringCase(name.substr(0, 4), "ZLOG") &&
           sameIgnoringCase(name.substr(8), ".DAT");
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string canonicalLogbookFileName(std::string_view name) {
    std::string s(name);
    const std::size_t dot = s.rfind('.');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = dot != std::string::npos && i >= dot ? upper(s[i]) : lower(s[i]);
    return s;
}

std::optional<std::string> matchFileName(const std::vector<std::string>& names, std::string_view wanted) {
    if (std::find(names.begin(), names.end(), wanted) != names.end()) return std::string(wanted);
    std::optional<std::string> best;
    for (const std::string& n : names)
        if (sameIgnoringCase(n, wanted) && (!best || n < *best)) best = n;
    return best;
}

std::vector<std::string> logbookNames(std::vector<std::string> names) {
    std::erase_if(names, [](const std::string& n) { return !isLogbookFileName(n); });
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = folded(a), fb = folded(b);
        return fa != fb ? fa < fb : a < b;
    });
    names.erase(
        std::unique(names.begin(), names.end(),
                    [](const std::string& a, const std::string& b) { return sameIgnoringCase(a, b); }),
        names.end());
    return names;
}
