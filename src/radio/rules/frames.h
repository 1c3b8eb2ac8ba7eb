#pragma once
// The bytes of the radio's command frames: pure functions, no state.
#include <array>
#include <cstdint>

#include "radio/radio_description.h"

constexpr int STX = 0x02;
constexpr int ETX = 0x03;
constexpr int ACK = 255;
constexpr int NAK = 254;
constexpr double kMaxFrequency = kHighestFrameHz;

// The value byte for a letter: 'H' cubic, 'V' power law, every other letter unchanged; the
// low eight bits travel.
int convertValue(int letter, int value);

// The tuning word of a frequency in hertz, after the clamp at kMaxFrequency.
std::uint32_t tuningWord(double frequency);
double clampFrequency(double frequency);

// Letters whose frequency frame carries the antenna port code in the top bits of W3.
bool carriesAntennaPort(int letter);
// false for the letters the radio never answers ('d', 'v'); an unknown letter is answered 254.
bool awaitsAcknowledgement(int letter);

std::array<std::uint8_t, 4> valueFrame(int letter, int value);
std::array<std::uint8_t, 7> frequencyFrame(int letter, std::uint32_t word, int antennaCode);

// The name the failure message gives a letter; "radio" for letters without a name.
const char* letterName(int letter);
