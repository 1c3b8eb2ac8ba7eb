// Sending Morse: one 'v' command per element; the radio's keyer does the timing.
#include <cctype>

#include "core/dframe.h"
#include "functions/rules/morse.h"

int DFrame::Send_morse_char(char c) {
    // Only characters with a code get here (the editor and the live-type window filter them);
    // anything else is not sent at all rather than as an empty character.
    const std::uint8_t pattern = morsePattern(c);
    if (pattern == 0) return 1;
    for (const int element : morseElements(pattern)) {
        if (Send_cmd('v', element) != 1) {
            Notify('v');
            return 0;
        }
    }
    if (Send_cmd('v', kCwEndOfChar) != 1) {
        Notify('v');
        return 0;
    }
    return 1;
}

// A text in Morse, a blank as the space between words; lower case is sent as upper case.
int DFrame::SendMorseText(std::string_view text) {
    for (const char c : text) {
        if (c == ' ') {
            if (Send_cmd('v', kCwWordSpace) != 1) {
                Notify('v');
                return 0;
            }
        } else if (Send_morse_char(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) != 1) {
            return 0;  // already reported
        }
    }
    return 1;
}

// Command 591: the live-type window hands over one character at a time.
void DFrame::MorseChar() {
    const int c = g.morse_char & 0xFF;
    if (c == 0)
        Send_cmd('v', kCwStop);
    else if (c == 1)
        Send_cmd('v', kCwWordSpace);
    else
        Send_morse_char(static_cast<char>(c));
}
