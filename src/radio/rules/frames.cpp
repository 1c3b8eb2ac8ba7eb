#include "radio/rules/frames.h"

#include <cmath>

#include "radio/radio_description.h"

int convertValue(int letter, int value) {
    switch (letter) {
        case 'H':
            return static_cast<int>(static_cast<double>(value) * value * value / 65025.0);
        case 'V':
            return static_cast<int>(std::pow(static_cast<double>(value), 0.75) * 4.0);
        default:
            return value;
    }
}

double clampFrequency(double frequency) {
    return frequency > kMaxFrequency ? kMaxFrequency : frequency;
}

std::uint32_t tuningWord(double frequency) {
    const double f = clampFrequency(frequency);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>((f + kWordOffsetHz) * kWordUnitsPerHz));
}

bool carriesAntennaPort(int letter) {
    const RadioLetter* l = radioLetter(letter);
    return l != nullptr && l->body == LetterBody::FrequencyAndPort;
}

bool awaitsAcknowledgement(int letter) {
    const RadioLetter* l = radioLetter(letter);
    return l == nullptr || l->acknowledged;
}

std::array<std::uint8_t, 4> valueFrame(int letter, int value) {
    return {STX, static_cast<std::uint8_t>(letter), static_cast<std::uint8_t>(value & 0xFF), ETX};
}

std::array<std::uint8_t, 7> frequencyFrame(int letter, std::uint32_t word, int antennaCode) {
    std::uint8_t w3 = static_cast<std::uint8_t>(word >> 24);
    if (carriesAntennaPort(letter)) w3 = static_cast<std::uint8_t>((w3 + antennaCode * 64) & 0xFF);
    return {STX,
            static_cast<std::uint8_t>(letter),
            w3,
            static_cast<std::uint8_t>(word >> 16),
            static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word),
            ETX};
}

const char* letterName(int letter) {
    const RadioLetter* l = radioLetter(letter);
    return l != nullptr && l->name != nullptr ? l->name : "radio";
}
