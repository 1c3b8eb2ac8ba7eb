// The entry window's field rules: the characters keys type on a US keyboard, replacing and
// appending within a field's length, and the record a checked entry becomes.
#include "logbook/rules/check_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CheckFields, ReportsCallsignAndTextsOfTheRecord) {
    const struct {
        const char *rsts, *rstr;
        int rst_s, snd_over, rst_r, rcv_over;
    } cases[] = {
        {"59+10", "599", 59, 10, 599, 0},     {"5 9 9", "57", 599, 0, 57, 0},        {"+20", "", 0, 20, 0, 0},
        {"12345", "5x9+123", 123, 0, 59, 12}, {"599+20", "59++30", 599, 20, 59, 30},
    };
    for (const auto& c : cases) {
        LOG log;
        std::strcpy(log.rsts, c.rsts);
        std::strcpy(log.rstr, c.rstr);
        const LOG_DATA r = entryRecord(log, {});
        EXPECT_EQ(r.rst_s, c.rst_s) << c.rsts;
        EXPECT_EQ(r.snd_over, c.snd_over) << c.rsts;
        EXPECT_EQ(r.rst_r, c.rst_r) << c.rstr;
        EXPECT_EQ(r.rcv_over, c.rcv_over) << c.rstr;
    }

    LOG log;
    std::strcpy(log.contact, "dl1abC/");
    std::strcpy(log.qth, "Newington ct");
    std::strcpy(log.comment, "first QSO, 73");
    LOG_DATA stamped;
    stamped.mon_day = 3 * 256 + 5;
    stamped.freq_a = 14200000.0f;
    const LOG_DATA r = entryRecord(log, stamped);
    EXPECT_STREQ(r.contact, "DL1ABC/");
    EXPECT_STREQ(r.qth, "Newington ct") << "the location keeps its case";
    EXPECT_STREQ(r.comment, "first QSO, 73");
    EXPECT_EQ(r.mon_day, 3 * 256 + 5) << "what the main window stamps is left alone";
    EXPECT_EQ(r.freq_a, 14200000.0f);
}

TEST(CheckFields, WhatLogDoesByTheEntrysState) {
    EXPECT_EQ(logDecision(-1), LogDecision::Nothing);
    EXPECT_EQ(logDecision(1), LogDecision::Log);
    EXPECT_EQ(logDecision(0), LogDecision::AlreadyLogged);

    const char a[] = "ZLOG0001.DAT", b[] = "ZLOG0002.DAT", c[] = "";
    EXPECT_EQ(currentBook(1, a, b, c), a);
    EXPECT_EQ(currentBook(2, a, b, c), b);
    EXPECT_EQ(currentBook(3, a, b, c), c);
}

TEST(CheckFields, UsKeyboardCharacters) {
    const struct {
        unsigned key;
        bool shift, caps;
        char c;
    } cases[] = {
        {'W', false, false, 'w'},
        {'W', true, false, 'W'},
        {'W', false, true, 'W'},
        {'W', true, true, 'W'},
        {'1', false, false, '1'},
        {'1', true, false, '!'},
        {'2', true, false, '@'},
        {'0', true, false, ')'},
        {'9', true, false, '('},
        {'6', true, true, '^'},
        {96, false, false, '0'},
        {105, true, false, '9'},
        {186, false, false, ';'},
        {186, true, false, ':'},
        {187, false, false, '='},
        {187, true, false, '+'},
        {188, true, false, '<'},
        {189, false, false, '-'},
        {189, true, false, '_'},
        {190, true, false, '>'},
        {191, false, false, '/'},
        {191, true, false, '?'},
        {192, false, false, '`'},
        {192, true, false, '~'},
        {219, true, false, '{'},
        {220, false, false, '\\'},
        {220, true, false, '|'},
        {221, false, false, ']'},
        {222, false, false, '\''},
        {222, true, false, '"'},
        {106, false, false, '*'},
        {107, true, false, '+'},
        {109, true, false, '-'},
        {111, false, false, '/'},
        {110, false, false, '.'},
        {32, false, false, ' '},
        // keys that type nothing: F1, F12, Num Lock, Scroll Lock, Print Screen
        {112, false, false, 0},
        {123, true, false, 0},
        {144, false, false, 0},
        {145, false, false, 0},
        {44, false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldChar(c.key, c.shift, c.caps), c.c)
            << c.key << " shift " << c.shift << " caps " << c.caps;
}

TEST(CheckFields, FirstCharacterReplacesThenAppendsUpToTheFieldsLength) {
    LOG log;
    std::strcpy(log.contact, "OLDCALL");
    int edit = 0;
    char* text = fieldText(log, kFieldCallsign);
    const int max = fieldMaxLength(kFieldCallsign);
    EXPECT_EQ(max, 7);
    for (char c : std::string("dl1abcd")) EXPECT_TRUE(typeIntoField(text, max, edit, c)) << c;
    EXPECT_STREQ(log.contact, "dl1abcd");
    EXPECT_FALSE(typeIntoField(text, max, edit, 'x')) << "the eighth character";
    EXPECT_STREQ(log.contact, "dl1abcd");

    eraseFromField(text, edit);
    EXPECT_STREQ(log.contact, "dl1abc");
    edit = 0;
    eraseFromField(text, edit);
    EXPECT_EQ(edit, 1) << "after an erase the next character is appended";
    EXPECT_TRUE(typeIntoField(text, max, edit, 'Z'));
    EXPECT_STREQ(log.contact, "dl1abZ");

    char empty[8] = "";
    eraseFromField(empty, edit);
    EXPECT_STREQ(empty, "");

    const struct {
        int field;
        const char* text;
        int max;
    } fields[] = {{kFieldRSTs, log.rsts, 6},        {kFieldRSTr, log.rstr, 6}, {kFieldQth, log.qth, 15},
                  {kFieldComment, log.comment, 15}, {6, nullptr, 0},           {7, nullptr, 0}};
    for (const auto& f : fields) {
        EXPECT_EQ(fieldText(log, f.field), f.text) << f.field;
        EXPECT_EQ(fieldMaxLength(f.field), f.max) << f.field;
    }
}
