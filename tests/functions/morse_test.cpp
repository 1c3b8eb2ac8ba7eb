#include "functions/rules/morse.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/panel_fixture.h"

namespace {
// Elements as dots and dashes, for readable expectations.
std::string elementText(std::uint8_t pattern) {
    std::string s;
    for (int e : morseElements(pattern)) s += e == kCwDash ? '-' : '.';
    return s;
}

// The 'v' values on the wire.
std::vector<int> keyingValues(const ScriptedSerial& radio) {
    std::vector<int> v;
    for (const auto& f : radio.frames) {
        EXPECT_EQ(f[1], 'v');
        v.push_back(f[2]);
    }
    return v;
}
}  // namespace

TEST(MorsePattern, LeadingOneThenOneBitPerElement) {
    const struct {
        char c;
        std::uint8_t pattern;
        const char* elements;
    } cases[] = {
        {'E', 0b10, "."},           {'T', 0b11, "-"},
        {'A', 0b101, ".-"},         {'$', 0b10001001, "...-..-"},
        {'C', 0b11010, "-.-."},     {'Q', 0b11101, "--.-"},
        {'*', 0b1000101, "...-.-"}, {'0', 0b111111, "-----"},
        {'5', 0b100000, "....."},   {'.', 0b1010101, ".-.-.-"},
        {'"', 0b1010010, ".-..-."}, {'e', 0b10, "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(morsePattern(c.c), c.pattern) << c.c;
        EXPECT_EQ(elementText(morsePattern(c.c)), c.elements) << c.c;
    }
    for (char c : {'!', '@', '&', '#', '\0', '\x80'}) EXPECT_EQ(morsePattern(c), 0) << int(c);
    EXPECT_TRUE(morseElements(0).empty());
}

TEST(MorsePattern, EveryLetterAndDigitHasItsOwnCode) {
    std::map<std::uint8_t, char> seen;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?'/+_$():;=-\"*")) {
        const std::uint8_t p = morsePattern(c);
        ASSERT_NE(p, 0) << c;
        const auto [it, fresh] = seen.emplace(p, c);
        EXPECT_TRUE(fresh) << c << " has the code of " << it->second;
    }
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(morseElements(morsePattern(c)).size(), 5u) << c;
}

TEST(MorseBufferText, KeepsOnlyWhatCanBeSent) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"hello!", "hello"},
        {"CQ DE ZT1AB", "CQ DE ZT1AB"},
        {"a&b@c#d%e^f~g`h{i}j[k]l|m\\n<o>p", "abcdefghijklmnop"},
        {"'()*+,-./09:;=?_\"$", "'()*+,-./09:;=?_\"$"},
        {"\t\r\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cwBufferText(c.typed), c.kept) << c.typed;
}

TEST(MorseBufferText, EveryKeptCharacterCanBeSent) {
    for (int c = 1; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        if (ch == ' ') continue;
        EXPECT_EQ(isCwBufferChar(ch), morsePattern(ch) != 0) << c;
    }
}

namespace {
class MorseSending : public PanelFixture {};
}  // namespace

TEST_F(MorseSending, OneCharacterIsItsElementsThenEndOfCharacter) {
    EXPECT_EQ(connected().Send_morse_char('*'), 1);
    EXPECT_EQ(keyingValues(pf.radio), (std::vector<int>{0, 0, 0, 1, 0, 1, 2}));
    EXPECT_EQ(pf.radio.frames[0], (ScriptedSerial::Frame{0x02, 'v', 0, 0x03}));
}

TEST_F(MorseSending, LiveTypeCommand) {
    DFrame& d = connected();
    const struct {
        int morse_char;
        std::vector<int> sent;
    } cases[] = {
        {0, {4}},                                                   // Escape: stop sending
        {1, {3}},                                                   // word space
        {'N', {1, 0, 2}}, {'n', {1, 0, 2}}, {0x100 | 'T', {1, 2}},  // only the low byte counts
        {0x100, {4}},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        g.morse_char = c.morse_char;
        d.MorseChar();
        EXPECT_EQ(keyingValues(pf.radio), c.sent) << c.morse_char;
    }
    EXPECT_TRUE(pf.dlg.shown.empty());
}
