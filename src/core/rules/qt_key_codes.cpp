#include "core/rules/qt_key_codes.h"

namespace {
struct KeyCode {
    int qt;
    unsigned vk;
};

// With Num Lock on the pad's keys arrive as digits and operators; with it off (or with Shift)
// they arrive as the navigation keys and take those keys' codes from the main table.
constexpr KeyCode kPad[] = {
    {Qt::Key_0, 96},      {Qt::Key_1, 97},       {Qt::Key_2, 98},         {Qt::Key_3, 99},
    {Qt::Key_4, 100},     {Qt::Key_5, 101},      {Qt::Key_6, 102},        {Qt::Key_7, 103},
    {Qt::Key_8, 104},     {Qt::Key_9, 105},      {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Comma, 110},    {Qt::Key_Slash, 111},
};

constexpr KeyCode kMain[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    // the digit row, and its shifted symbols
    {Qt::Key_ParenRight, 48},
    {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // punctuation, plain and shifted
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

template <std::size_t N>
unsigned find(const KeyCode (&table)[N], int key) {
    for (const KeyCode& k : table)
        if (k.qt == key) return k.vk;
    return 0;
}

unsigned mainKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned>(key - Qt::Key_A) + 65;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<unsigned>(key - Qt::Key_0) + 48;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<unsigned>(key - Qt::Key_F1) + 112;
    return find(kMain, key);
}
}  // namespace

unsigned virtualKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & Qt::KeypadModifier)
        if (const unsigned vk = find(kPad, key)) return vk;
    if (const unsigned vk = mainKey(key)) return vk;
    // A key Qt has no name for: the character it types, when that is one of a US keyboard's.
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c.unicode() > 32 && c.unicode() < 127) return mainKey(c.toUpper().unicode());
    }
    return 0;
}

bool systemKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return key == Qt::Key_Alt || modifiers.testFlag(Qt::AltModifier);
}
