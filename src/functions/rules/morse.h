#pragma once
// Morse code as the radio's keyer takes it: one 'v' command per element.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The values of the 'v' command (CW keying control).
enum CwKeying { kCwDot = 0, kCwDash = 1, kCwEndOfChar = 2, kCwWordSpace = 3, kCwStop = 4 };

// The pattern byte of a character: a leading 1 bit, then one bit per element, the first
// element most significant, 0 a dot and 1 a dash (E = 0b10, T = 0b11, A = 0b101). Small
// letters take the pattern of their capital. 0 for a character that has no Morse code.
std::uint8_t morsePattern(char c);

// The 'v' values of a pattern's elements in sending order (kCwDot, kCwDash), without the end
// of character; empty for pattern 0.
std::vector<int> morseElements(std::uint8_t pattern);

// Whether a CW buffer may hold the character: the space and every character with a Morse code.
bool isCwBufferChar(char c);

// The typed text with every character a buffer cannot send removed; the rest closes up.
std::string cwBufferText(std::string_view typed);
