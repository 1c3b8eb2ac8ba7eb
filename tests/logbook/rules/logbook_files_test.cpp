// The logbook file's head, "./ZTLOG.CFG" as the panel creates it, and the file name rules.
#include "logbook/rules/logbook_files.h"

#include <gtest/gtest.h>

TEST(LogbookFile, HeaderAndWhereTheNextRecordGoes) {
    const auto b = encodeLogbookHeader({60, 499});
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin(), b.end())),
              (std::vector<std::uint8_t>{60, 0, 0xF3, 0x01}));
    const std::array<std::uint8_t, 4> negative{60, 0, 0xFF, 0xFF};
    EXPECT_EQ(decodeLogbookHeader(negative).count, -1) << "the count is signed";
    EXPECT_EQ(logbookRecordOffset(0), 4);
    EXPECT_EQ(logbookRecordOffset(499), 4 + 60 * 499);
}

TEST(LogbookFile, CountDecidesWhetherOneMoreFits) {
    const struct {
        int count;
        AppendCheck check;
    } cases[] = {{-1, AppendCheck::Unreadable},    {0, AppendCheck::Ok},     {1, AppendCheck::Ok},
                 {499, AppendCheck::Ok},           {500, AppendCheck::Full}, {501, AppendCheck::Unreadable},
                 {-32768, AppendCheck::Unreadable}};
    for (const auto& c : cases) EXPECT_EQ(appendCheck(c.count), c.check) << c.count;
}

TEST(LogConfig, CreatedWithTheYearsFirstLogbook) {
    const auto b = newLogConfig(1998);
    const std::vector<std::uint8_t> expected = {'z', 'l', 'o', 'g', '9',  '8',  '0',  '1',  0, 0,
                                                45,  0,   35,  0,   0xFE, 0x01, 0x4F, 0x01, 1, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), expected);
    const struct {
        int year;
        const char* stem;
    } stems[] = {{1998, "zlog9801"}, {2000, "zlog0001"}, {2026, "zlog2601"}};
    for (const auto& c : stems) EXPECT_EQ(defaultLogbookStem(c.year), c.stem) << c.year;
}

TEST(LogConfig, NameFieldEndsAtEightOrAtANul) {
    const std::uint8_t full[] = {'z', 'l', 'o', 'g', '2', '6', '0', '1', 0, 0};
    EXPECT_EQ(logConfigName(full), "zlog2601");
    const std::uint8_t shorter[] = {'a', 'b', 'c', 0, 'x', 'x', 'x', 'x'};
    EXPECT_EQ(logConfigName(shorter), "abc");
    EXPECT_EQ(logConfigName(std::span<const std::uint8_t>(full, 3)), "zlo")
        << "a short file gives what it has";
}

TEST(LogbookNames, WhatCountsAsALogbook) {
    const struct {
        const char* name;
        bool logbook;
    } cases[] = {{"zlog9801.DAT", true},  {"ZLOG9801.DAT", true},   {"ZlOgTEST.dat", true},
                 {"zlog981.DAT", false},  {"zlog98011.DAT", false}, {"xlog9801.DAT", false},
                 {"zlog9801.TXT", false}, {"zlog9801DAT", false}};
    for (const auto& c : cases) EXPECT_EQ(isLogbookFileName(c.name), c.logbook) << c.name;
    const struct {
        const char* name;
        bool plain;
    } plain[] = {{"zlog9801.DAT", true},  {"", false},   {".", false}, {"..", false},
                 {"../zlogx.DAT", false}, {"a/b", false}};
    for (const auto& c : plain) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

TEST(LogbookNames, OneSpellingForNewFiles) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"zlog9801.DAT", "zlog9801.DAT"}, {"ZLOG9801.DAT", "zlog9801.DAT"}, {"ZLOGTest.dat", "zlogtest.DAT"}};
    for (const auto& c : cases) EXPECT_EQ(canonicalLogbookFileName(c.in), c.out) << c.in;
}

TEST(LogbookNames, ExistingFileFoundWhateverItsCase) {
    const std::vector<std::string> dir = {"ZT640.CFG", "zlog9801.DAT", "ZLOG9801.DAT", "Zlog9802.dat"};
    EXPECT_EQ(matchFileName(dir, "ZLOG9801.DAT"), "ZLOG9801.DAT") << "the exact spelling first";
    EXPECT_EQ(matchFileName(dir, "zLoG9801.dAt"), "ZLOG9801.DAT") << "else the first in byte order";
    EXPECT_EQ(matchFileName(dir, "zlog9802.DAT"), "Zlog9802.dat");
    EXPECT_EQ(matchFileName(dir, "zlog9803.DAT"), std::nullopt);
}

TEST(LogbookNames, ListingKeepsLogbooksOnceInOrder) {
    const std::vector<std::string> dir = {"zlogb001.DAT", "notes.txt",    "ZLOG9801.DAT", "zlog9801.DAT",
                                          "zlog12.DAT",   "ZLOGA001.dat", "ZT640.CFG"};
    EXPECT_EQ(logbookNames(dir), (std::vector<std::string>{"ZLOG9801.DAT", "ZLOGA001.dat", "zlogb001.DAT"}));
}
