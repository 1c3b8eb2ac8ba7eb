// The Morse code table: the letters and digits of the international code and the
// punctuation the keyer sends.
#include "functions/rules/morse.h"

#include <array>

namespace {

struct MorseCode {
    char c;
    const char* elements;  // '.' dot, '-' dash
};

constexpr MorseCode kCodes[] = {
    {'A', ".-"},     {'B', "-..."},    {'C', "-.-."},   {'D', "-.."},     {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},    {'I', ".."},     {'J', ".---"},    {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},      {'O', "---"},    {'P', ".--."},    {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},       {'U', "..-"},    {'V', "...-"},    {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},    {'0', "-----"},  {'1', ".----"},   {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},  {'5', "....."},   {'6', "-...."},  {'7', "--..."},   {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"}, {',', "--..--"},  {'?', "..--.."}, {'\'', ".----."}, {'/', "-..-."},  {'+', ".-.-."},
    {'_', "..--.-"}, {'$', "...-..-"}, {'(', "-.--."},  {')', "-.--.-"},  {':', "---..."}, {';', "-.-.-."},
    {'=', "-...-"},  {'-', "-....-"},  {'"', ".-..-."}, {'*', "...-.-"},  // end of work
};

constexpr std::uint8_t patternOf(const char* elements) {
    std::uint8_t p = 1;
    for (const char* e = elements; *e; ++e) p = static_cast<std::uint8_t>(p << 1 | (*e == '-' ? 1 : 0));
    return p;
}

constexpr std::array<std::uint8_t, 128> buildTable() {
    std::array<std::uint8_t, 128> t{};
    for (const MorseCode& m : kCodes) t[static_cast<unsigned char>(m.c)] = patternOf(m.elements);
    return t;
}

constexpr std::array<std::uint8_t, 128> kPatterns = buildTable();

}  // namespace

std::uint8_t morsePattern(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto u = static_cast<unsigned char>(c);
    return u < kPatterns.size() ? kPatterns[u] : 0;
}

std::vector<int> morseElements(std::uint8_t pattern) {
    std::vector<int> out;
    int lead = 7;
    while (lead > 0 && !(pattern >> lead & 1)) --lead;
    for (int bit = lead - 1; bit >= 0; --bit) out.push_back(pattern >> bit & 1 ? kCwDash : kCwDot);
    return out;
}

bool isCwBufferChar(char c) {
    // Apostrophe to semicolon: ' ( ) * + , - . / 0-9 : ;
    return c == ' ' || c == '"' || c == '$' || (c >= '\'' && c <= ';') || c == '=' || c == '?' ||
           (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::string cwBufferText(std::string_view typed) {
    std::string kept;
    for (char c : typed)
        if (isCwBufferChar(c)) kept += c;
    return kept;
}
