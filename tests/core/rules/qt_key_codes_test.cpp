// Qt key events to the virtual-key codes of a US keyboard.
#include "core/rules/qt_key_codes.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
    unsigned vk;
    const char* what;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
const Qt::KeyboardModifiers kCtrlPad = Qt::ControlModifier | Qt::KeypadModifier;

}  // namespace

TEST(KeyTranslation, LettersAreOneCodeWhateverTheShift) {
    const Case cases[] = {
        {Qt::Key_A, kNone, "a", 65, "a"},
        {Qt::Key_A, kShift, "A", 65, "A"},
        {Qt::Key_Z, kNone, "z", 90, "z"},
        {Qt::Key_W, kShift, "W", 87, "Shift+W"},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 67, "Ctrl+C: the control character is no letter"},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKey(c.key, c.mods, c.text), c.vk) << c.what;
}

TEST(KeyTranslation, DigitRowAndItsSymbolsAreNotTheNumericPad) {
    const Case cases[] = {
        {Qt::Key_0, kNone, "0", 48, "0"},
        {Qt::Key_7, kNone, "7", 55, "7"},
        {Qt::Key_Exclam, kShift, "!", 49, "!"},
        {Qt::Key_At, kShift, "@", 50, "@"},
        {Qt::Key_Asterisk, kShift, "*", 56, "* over 8"},
        {Qt::Key_ParenLeft, kShift, "(", 57, "("},
        {Qt::Key_ParenRight, kShift, ")", 48, ")"},
        {Qt::Key_0, kPad, "0", 96, "pad 0"},
        {Qt::Key_9, kPad, "9", 105, "pad 9"},
        {Qt::Key_3, kCtrlPad, "3", 99, "Ctrl+pad 3"},
        {Qt::Key_Asterisk, kPad, "*", 106, "pad *"},
        {Qt::Key_Plus, kPad, "+", 107, "pad +"},
        {Qt::Key_Minus, kPad, "-", 109, "pad -"},
        {Qt::Key_Period, kPad, ".", 110, "pad ."},
        {Qt::Key_Slash, kPad, "/", 111, "pad /"},
        {Qt::Key_Enter, kPad, "\r", 13, "pad Enter"},
        {Qt::Key_Insert, kPad, "", 45, "pad 0 with Num Lock off"},
        {Qt::Key_Up, kPad, "", 38, "pad 8 with Num Lock off"},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKey(c.key, c.mods, c.text), c.vk) << c.what;
}

TEST(KeyTranslation, ShiftedPunctuationGoesBackToItsKey) {
    const Case cases[] = {
        {Qt::Key_Equal, kNone, "=", 187, "="},        {Qt::Key_Plus, kShift, "+", 187, "+ is Shift+="},
        {Qt::Key_Minus, kNone, "-", 189, "-"},        {Qt::Key_Underscore, kShift, "_", 189, "_"},
        {Qt::Key_Comma, kNone, ",", 188, ","},        {Qt::Key_Less, kShift, "<", 188, "<"},
        {Qt::Key_Period, kNone, ".", 190, "."},       {Qt::Key_Greater, kShift, ">", 190, ">"},
        {Qt::Key_Slash, kNone, "/", 191, "/"},        {Qt::Key_Question, kShift, "?", 191, "?"},
        {Qt::Key_Semicolon, kNone, ";", 186, ";"},    {Qt::Key_Colon, kShift, ":", 186, ":"},
        {Qt::Key_QuoteLeft, kNone, "`", 192, "`"},    {Qt::Key_AsciiTilde, kShift, "~", 192, "~"},
        {Qt::Key_BraceLeft, kShift, "{", 219, "{"},   {Qt::Key_Bar, kShift, "|", 220, "|"},
        {Qt::Key_BracketRight, kNone, "]", 221, "]"}, {Qt::Key_QuoteDbl, kShift, "\"", 222, "\""},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKey(c.key, c.mods, c.text), c.vk) << c.what;
}

TEST(KeyTranslation, FunctionAndEditingKeys) {
    const Case cases[] = {
        {Qt::Key_F1, kNone, "", 112, "F1"},         {Qt::Key_F8, kShift, "", 119, "Shift+F8"},
        {Qt::Key_F12, kNone, "", 123, "F12"},       {Qt::Key_Backspace, kNone, "\b", 8, "Backspace"},
        {Qt::Key_Tab, kNone, "\t", 9, "Tab"},       {Qt::Key_Backtab, kShift, "", 9, "Shift+Tab"},
        {Qt::Key_Return, kNone, "\r", 13, "Enter"}, {Qt::Key_CapsLock, kNone, "", 20, "Caps Lock"},
        {Qt::Key_Escape, kNone, "\x1b", 27, "Esc"}, {Qt::Key_Space, kNone, " ", 32, "Space"},
        {Qt::Key_PageUp, kNone, "", 33, "Page Up"}, {Qt::Key_PageDown, kNone, "", 34, "Page Down"},
        {Qt::Key_End, kNone, "", 35, "End"},        {Qt::Key_Home, kNone, "", 36, "Home"},
        {Qt::Key_Left, kNone, "", 37, "Left"},      {Qt::Key_Down, kNone, "", 40, "Down"},
        {Qt::Key_Delete, kNone, "", 46, "Delete"},  {Qt::Key_Shift, kShift, "", 16, "Shift itself"},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKey(c.key, c.mods, c.text), c.vk) << c.what;
}

TEST(KeyTranslation, UnnamedKeysGoByTheirCharacterOrNowhere) {
    EXPECT_EQ(virtualKey(Qt::Key_unknown, kNone, "q"), 81u);
    EXPECT_EQ(virtualKey(Qt::Key_unknown, kShift, "+"), 187u);
    EXPECT_EQ(virtualKey(Qt::Key_unknown, kNone, ""), 0u);
    EXPECT_EQ(virtualKey(Qt::Key_Adiaeresis, kNone, QString::fromUtf8("ä")), 0u);
    EXPECT_EQ(virtualKey(Qt::Key_VolumeUp, kNone, ""), 0u);
}
