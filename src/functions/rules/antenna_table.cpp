// Reading and checking the antenna port table the operator typed.
#include "functions/rules/antenna_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr i32 kLowest = 30000;
constexpr i32 kHighest = 30000000;

// The text of a fixed-size field, which need not be terminated when it is full.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

template <std::size_t N>
void setField(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Whole kilohertz as typed, in hertz: the leading number of the field, 0 when there is none.
long long kilohertzField(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10) * 1000;
}

std::string kilohertzText(i32 hz) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", static_cast<int>(hz / 1000));
    return text;
}

bool within(i32 f, const ANT_PORT& row) {
    return row.lower <= f && f <= row.upper;
}

}  // namespace

TAntPortStruct antPortFields(const ANT_PORT (&table)[kAntPorts]) {
    TAntPortStruct fields{};
    for (int i = 0; i < kAntPorts; ++i) {
        auto& f = fields.rows[i];
        setField(f.lower, kilohertzText(table[i].lower));
        setField(f.upper, kilohertzText(table[i].upper));
        f.port[0] = static_cast<char>(table[i].port + 96);
    }
    return fields;
}

bool AntPortReading::anyFailed() const {
    for (int i = 0; i < kAntPorts; ++i)
        if (lowerFailed[i] || upperFailed[i] || portFailed[i]) return true;
    return false;
}

AntPortReading readAntPortFields(const TAntPortStruct& fields) {
    AntPortReading r;
    for (int i = 0; i < kAntPorts; ++i) {
        const auto& f = fields.rows[i];
        ANT_PORT& row = r.rows[i];

        const long long lower = kilohertzField(fieldText(f.lower));
        if (lower < kLowest || lower > kHighest)
            r.lowerFailed[i] = true;
        else
            row.lower = static_cast<i32>(lower);

        const long long upper = kilohertzField(fieldText(f.upper));
        if (upper < kLowest || upper > kHighest || upper < row.lower)
            r.upperFailed[i] = true;
        else
            row.upper = static_cast<i32>(upper);

        std::string port = fieldText(f.port);
        for (char& c : port) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (port == "a" || port == "b")
            row.port = port[0] - 96;
        else
            r.portFailed[i] = true;
    }
    return r;
}

void markAntPortOverlaps(AntPortReading& r) {
    ANT_PORT* rows = r.rows;
    for (int i = kAntPorts - 1; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (within(rows[i].lower, rows[j])) {
                r.lowerFailed[i] = true;
                rows[i].lower = 0;
                break;
            }
    // An emptied lower takes part from here on as 0, so an earlier row may now reach down to 0.
    for (int i = kAntPorts - 1; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (within(rows[i].upper, rows[j])) {
                r.upperFailed[i] = true;
                rows[i].upper = 0;
                break;
            }
    for (int i = kAntPorts - 1; i >= 1; --i) {
        if (r.lowerFailed[i] || r.upperFailed[i]) continue;
        for (int j = 0; j < i; ++j)
            if (rows[i].lower < rows[j].lower && rows[i].upper > rows[j].upper) {
                r.lowerFailed[i] = r.upperFailed[i] = true;
                rows[i].lower = rows[i].upper = 0;
                break;
            }
    }
}

void emptyFailedFields(TAntPortStruct& fields, const AntPortReading& r) {
    for (int i = 0; i < kAntPorts; ++i) {
        auto& f = fields.rows[i];
        if (r.lowerFailed[i]) setField(f.lower, "");
        if (r.upperFailed[i]) setField(f.upper, "");
        if (r.portFailed[i]) setField(f.port, "");
    }
}

std::optional<AntPortReading> acceptAntPortFields(TAntPortStruct& fields) {
    AntPortReading r = readAntPortFields(fields);
    if (!r.anyFailed()) markAntPortOverlaps(r);
    if (!r.anyFailed()) return r;
    emptyFailedFields(fields, r);
    return std::nullopt;
}
