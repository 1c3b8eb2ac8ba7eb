// The 60-byte logbook record, the fields the panel stamps into it and the typed reports.
#include "logbook/rules/log_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
int le16(const std::array<std::uint8_t, 60>& b, int at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace

TEST(LogRecord, FieldsAtTheirOffsets) {
    LOG_DATA r;
    r.mon_day = 3 * 256 + 5;
    r.year = 98;
    r.utc = 2359;
    r.mode_pwr = 4 * 256 + 100;
    r.freq_a = 14200000.0f;
    r.rst_s = 599;
    r.snd_over = 20;
    r.rst_r = 57;
    r.rcv_over = -1;
    std::strcpy(r.contact, "W1AW");
    std::strcpy(r.qth, "Newington CT");
    std::strcpy(r.comment, "first one");
    const auto b = encodeLogRecord(r);

    const struct {
        int offset, value;
    } ints[] = {{0, 0x0305}, {2, 98}, {4, 2359}, {6, 0x0464}, {12, 599}, {14, 20}, {16, 57}, {18, -1}};
    for (const auto& c : ints) EXPECT_EQ(le16(b, c.offset), c.value) << c.offset;
    // 14200000.0f is 0x4B58ACC0.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 8, b.begin() + 12)),
              (std::vector<std::uint8_t>{0xC0, 0xAC, 0x58, 0x4B}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[20])), "W1AW");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[28])), "Newington CT");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[44])), "first one");
    EXPECT_EQ(b[24], 0) << "the rest of a text field is zero";

    const LOG_DATA back = decodeLogRecord(b);
    EXPECT_EQ(encodeLogRecord(back), b);
}

TEST(LogRecord, FullTextFieldsKeepTheirTerminator) {
    LOG_DATA r;
    std::memset(r.contact, 'K', sizeof r.contact);  // no NUL in memory
    std::memset(r.comment, 'x', sizeof r.comment);
    const auto b = encodeLogRecord(r);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[20]), 8), std::string("KKKKKKK\0", 8));
    EXPECT_EQ(b[59], 0);
    EXPECT_EQ(b[58], 'x');
    EXPECT_EQ(b[28], 0) << "the comment does not spill into the qth";
}

TEST(LogRecord, StampFromTheUtcClockAndTheRadio) {
    const struct {
        Stamp utc;
        int mode, pwr;
        std::int32_t freq;
        int mon_day, year, time, mode_pwr;
        float stored;
    } cases[] = {
        {{1998, 3, 5, 9, 5, 7}, 4, 100, 14200000, 0x0305, 98, 905, 0x0464, 14200000.0f},
        {{1999, 1, 1, 1, 30, 0}, 2, 5, 7040000, 0x0101, 99, 130, 0x0205, 7040000.0f},
        {{2000, 12, 31, 23, 59, 59}, 5, 255, 28000001, 0x0C1F, 0, 2359, 0x05FF, 28000000.0f},
    };
    for (const auto& c : cases) {
        LOG_DATA in;
        std::strcpy(in.contact, "DL1ABC");
        in.rst_s = 599;
        const LOG_DATA r = stampLogRecord(in, c.utc, c.mode, c.pwr, c.freq);
        EXPECT_EQ(r.mon_day, c.mon_day) << c.freq;
        EXPECT_EQ(r.year, c.year) << c.freq;
        EXPECT_EQ(r.utc, c.time) << c.freq;
        EXPECT_EQ(r.mode_pwr, c.mode_pwr) << c.freq;
        EXPECT_EQ(r.freq_a, c.stored) << c.freq;
        EXPECT_STREQ(r.contact, "DL1ABC") << "what the entry window filled stays";
        EXPECT_EQ(r.rst_s, 599);
    }
}

TEST(LogRecord, TypedReports) {
    const struct {
        const char* text;
        int rst, over;
    } cases[] = {{"599+20", 599, 20}, {"5999", 599, 0},  {"59+10", 59, 10}, {"5 9 9", 599, 0},
                 {"+20", 0, 20},      {"12345", 123, 0}, {"", 0, 0},        {"59+123", 59, 12},
                 {"5a9+1b0", 59, 10}, {"59++3", 59, 3},  {"59+", 59, 0}};
    for (const auto& c : cases) {
        const Report r = parseReport(c.text);
        EXPECT_EQ(r.rst, c.rst) << c.text;
        EXPECT_EQ(r.over, c.over) << c.text;
    }
}
