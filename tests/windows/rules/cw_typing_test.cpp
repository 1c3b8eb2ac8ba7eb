#include "windows/rules/cw_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/rules/morse.h"

namespace {
// Hand-overs as text: a character as itself, the word space as '_', the abort as '!'.
std::string shown(const std::vector<int>& values) {
    std::string s;
    for (const int v : values)
        s += v == kMorseWordSpace ? '_' : v == kMorseAbort ? '!' : static_cast<char>(v);
    return s;
}

unsigned keyOf(char c) {
    if (c == ' ') return kCwKeySpace;
    if (c == '\n') return kCwKeyEnter;
    if (c == '.') return 190;
    if (c == '\b') return kCwKeyBackspace;
    return static_cast<unsigned>(c);  // capitals and digits are their own key codes
}

// Types the keys and collects what went to the sender.
struct Typist {
    CwTyping t;
    int mode;
    std::string sent;

    explicit Typist(int sendMode) : mode(sendMode) {}
    TypingResult key(unsigned vk, bool shift = false) {
        TypingResult r = typeKey(t, mode, vk, shift);
        sent += shown(r.handover);
        return r;
    }
    std::string type(const std::string& keys) {
        const std::size_t before = sent.size();
        for (const char c : keys) key(keyOf(c));
        return sent.substr(before);
    }
    std::string line1() const { return t.line1; }
    std::string line2() const { return t.line2; }
    std::string unsent() const { return std::string(t.cbuf, static_cast<std::size_t>(t.cbuf_idx)); }
};
}  // namespace

TEST(CwWinTyping, KeysOfAUsKeyboard) {
    const struct {
        unsigned vk;
        bool shift;
        char c;
        bool breakPoint;
    } cases[] = {
        {'A', false, 'A', false}, {'Z', true, 'Z', false},  {'1', false, '1', false},
        {'0', false, '0', false}, {'8', true, '*', false},  {'4', true, '$', false},
        {'9', true, '(', false},  {'0', true, ')', false},  {'1', true, 0, false},
        {'2', true, 0, false},    {'3', true, 0, false},    {'5', true, 0, false},
        {'6', true, 0, false},    {'7', true, 0, false},    {96, false, '0', false},
        {105, true, '9', false},  {106, false, '*', false}, {107, true, '+', false},
        {109, false, '-', false}, {111, false, '/', false}, {110, false, 0, false},
        {190, false, '.', true},  {190, true, 0, false},    {188, false, ',', true},
        {188, true, 0, false},    {191, false, '/', false}, {191, true, '?', true},
        {186, false, ';', true},  {186, true, ':', true},   {222, false, '\'', false},
        {222, true, '"', false},  {189, false, '-', false}, {189, true, '_', false},
        {187, false, '=', false}, {187, true, '+', false},  {32, true, ' ', true},
        {13, false, '\r', false}, {192, false, 0, false},   {219, false, 0, false},
        {38, false, 0, false},
    };
    for (const auto& c : cases) {
        const LiveChar k = liveTypeChar(c.vk, c.shift);
        EXPECT_EQ(k.c, c.c) << c.vk << (c.shift ? " with Shift" : "");
        EXPECT_EQ(k.breakPoint, c.breakPoint) << c.vk << (c.shift ? " with Shift" : "");
    }
}

TEST(CwWinTyping, EveryTypedCharacterHasAMorseCode) {
    for (unsigned vk = 0; vk < 256; ++vk) {
        for (const bool shift : {false, true}) {
            const char c = liveTypeChar(vk, shift).c;
            if (c == 0 || c == ' ' || c == '\r') continue;
            EXPECT_NE(morsePattern(c), 0) << "key " << vk << " types '" << c << "'";
        }
    }
}

TEST(CwWinTyping, WhenEachModeHandsOverCqCq) {
    // What goes to the sender as each key of "CQ CQ" and then Enter is typed.
    const struct {
        int mode;
        std::vector<std::string> afterEachKey;
    } cases[] = {
        {kCharMode, {"C", "Q", "_", "C", "Q", ""}},
        {kWordMode, {"", "", "CQ_", "", "", ""}},
        {kLineMode, {"", "", "", "", "", "CQ_CQ_"}},
    };
    for (const auto& c : cases) {
        Typist k(c.mode);
        const std::string keys = "CQ CQ\n";
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(k.type(keys.substr(i, 1)), c.afterEachKey[i]) << "mode " << c.mode << ", key " << i;
        EXPECT_EQ(k.line2(), c.mode == kLineMode ? "" : "CQ CQ") << c.mode;
    }
}

TEST(CwWinTyping, ARefusedSpaceOrEnterChangesNothing) {
    for (const int mode : {kCharMode, kWordMode, kLineMode}) {
        Typist k(mode);
        EXPECT_EQ(k.type(" "), "") << "a leading space";
        EXPECT_EQ(k.line2(), "");
        k.type("E ");
        const std::string sent = k.sent;
        EXPECT_EQ(k.type(" "), "") << "a second space";
        EXPECT_EQ(k.line2(), "E ");
        EXPECT_EQ(k.sent, sent);
    }
    Typist line(kLineMode);
    EXPECT_EQ(line.type("\n"), "") << "Enter with nothing unsent";
    EXPECT_EQ(line.line1(), "");
    for (const int mode : {kCharMode, kWordMode}) {
        Typist k(mode);
        k.type("CQ");
        const TypingResult r = k.key(kCwKeyEnter);
        EXPECT_FALSE(r.repaint) << "Enter is for line mode only";
        EXPECT_EQ(k.line2(), "CQ");
        EXPECT_EQ(k.line1(), "");
    }
}

TEST(CwWinTyping, BackspaceTakesBackOnlyWhatIsUnsent) {
    Typist word(kWordMode);
    word.type("CQ ");
    EXPECT_EQ(word.key(kCwKeyBackspace).lower, TypingResult::Lower::Unchanged) << "the word has gone out";
    EXPECT_EQ(word.line2(), "CQ ");
    word.type("DX");
    EXPECT_EQ(word.key(kCwKeyDelete).lower, TypingResult::Lower::Erased);
    EXPECT_EQ(word.line2(), "CQ D");
    EXPECT_EQ(word.unsent(), "D");
    EXPECT_EQ(word.type("E "), "DE_");

    Typist character(kCharMode);
    character.type("CQ");
    character.key(kCwKeyBackspace);
    EXPECT_EQ(character.line2(), "CQ");

    Typist line(kLineMode);
    line.type("CQ DX\b\bDE");
    EXPECT_EQ(line.line2(), "CQ DE");
    EXPECT_EQ(line.type("\n"), "CQ_DE_");
}

TEST(CwWinTyping, AFullLineBreaksAfterItsLastBreakPoint) {
    const std::string ws(30, 'W');
    const struct {
        int mode;
        std::string line;  // 39 characters
        std::string sentOnTheNextLetter;
        std::string line1, line2;
    } cases[] = {
        // Line mode sends the line up to the break; a final word space only when it does not end in one.
        {kLineMode, "CQ CQ DE " + ws, "CQ_CQ_DE_", "CQ CQ DE ", ws + "X"},
        {kLineMode, "CQ DE N0CALL." + std::string(26, 'W'), "CQ_DE_N0CALL._", "CQ DE N0CALL.",
         std::string(26, 'W') + "X"},
        // Word mode has sent the words already; the long word waits for 39 characters.
        {kWordMode, "CQ CQ DE " + ws, "", "CQ CQ DE ", ws + "X"},
        // Without a break point the whole line moves up.
        {kCharMode, std::string(39, 'W'), "X", std::string(39, 'W'), "X"},
        {kLineMode, std::string(39, 'W'), std::string(39, 'W') + "_", std::string(39, 'W'), "X"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.line.size(), 39u);
        Typist k(c.mode);
        k.type(c.line);
        EXPECT_EQ(k.line2(), c.line);
        const std::size_t before = k.sent.size();
        const TypingResult r = k.key('X');
        EXPECT_TRUE(r.repaint);
        EXPECT_EQ(k.sent.substr(before), c.sentOnTheNextLetter) << c.line;
        EXPECT_EQ(k.line1(), c.line1) << c.line;
        EXPECT_EQ(k.line2(), c.line2) << c.line;
        EXPECT_EQ(k.t.line2_idx, static_cast<int>(c.line2.size()));
        if (c.mode == kLineMode) {
            EXPECT_EQ(k.unsent(), c.line2) << "the carried text is still unsent";
        }
    }
}

TEST(CwWinTyping, ALongWordGoesOutAt39CharactersInWordMode) {
    Typist k(kWordMode);
    EXPECT_EQ(k.type(std::string(38, 'W')), "");
    EXPECT_EQ(k.type("W"), std::string(39, 'W'));
    EXPECT_EQ(k.unsent(), "");
}

TEST(CwWinTyping, EnterInLineModeSendsTheWholeLineDespiteABreakPoint) {
    Typist k(kLineMode);
    k.type("CQ DE");
    EXPECT_EQ(k.type("\n"), "CQ_DE_");
    EXPECT_EQ(k.line1(), "CQ DE");
    EXPECT_EQ(k.line2(), "");
    EXPECT_EQ(k.unsent(), "");
}

TEST(CwWinTyping, ABreakPointTakenBackIsNoLongerWhereTheLineBreaks) {
    Typist k(kLineMode);
    k.type("CQ DE AB\b\b\b");  // the space before AB goes, the one before DE is the break again
    EXPECT_EQ(k.line2(), "CQ DE");
    k.type(std::string(34, 'W'));
    EXPECT_EQ(k.type("X"), "CQ_");
    EXPECT_EQ(k.line2(), "DE" + std::string(34, 'W') + "X");
}

TEST(CwWinTyping, EscAbortsAndForgetsTheUnsentButKeepsTheDisplay) {
    Typist k(kLineMode);
    k.type("CQ DE");
    const TypingResult r = k.key(kCwKeyEsc);
    EXPECT_EQ(shown(r.handover), "!");
    EXPECT_EQ(k.unsent(), "");
    EXPECT_EQ(k.line2(), "CQ DE");
    EXPECT_EQ(k.type("\n"), "") << "nothing left to send";
}

TEST(CwWinTyping, ModeKeysAndPageDown) {
    Typist k(kWordMode);
    k.type("CQ CQ");
    TypingResult r = k.key(kCwKeyF2);
    EXPECT_FALSE(r.captionChanged);
    EXPECT_EQ(k.line2(), "CQ CQ") << "the mode in use: nothing cleared";
    EXPECT_EQ(k.unsent(), "CQ");

    r = k.key(kCwKeyF3);
    EXPECT_TRUE(r.captionChanged);
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(k.mode, kLineMode);
    EXPECT_EQ(k.line2(), "");
    EXPECT_EQ(k.unsent(), "");

    k.type("DE");
    r = k.key(kCwKeyPageDown);
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(k.mode, kLineMode);
    EXPECT_EQ(k.line2(), "");
    EXPECT_EQ(k.t.space_punct, 0);

    EXPECT_TRUE(k.key(kCwKeyTab).focusPanel);
    EXPECT_STREQ(liveTypeCaption(kCharMode), "ZT640R CW Live Type    Char Mode");
    EXPECT_STREQ(liveTypeCaption(kWordMode), "ZT640R CW Live Type    Word Mode");
    EXPECT_STREQ(liveTypeCaption(kLineMode), "ZT640R CW Live Type    Line Mode");
}
