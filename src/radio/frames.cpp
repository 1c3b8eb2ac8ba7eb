#include "radio/frames.h"

#include <cmath>

int convertValue(int letter, int value) {
    switch (letter) {
        case 'H': return static_cast<int>(static_cast<double>(value) * value * value / 65025.0);
        case 'V': return static_cast<int>(std::pow(static_cast<double>(value), 0.75) * 4.0);
        default: return value;
    }
}

double clampFrequency(double frequency) { return frequency > kMaxFrequency ? kMaxFrequency : frequency; }

std::uint32_t tuningWord(double frequency) {
    const double f = clampFrequency(frequency);
    // 2^32 / 1.92e9, the synthesiser's step, and the 75 MHz first IF added on.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>((f + 75000000.0) * 2.2369621333));
}

bool carriesAntennaPort(int letter) { return letter == 'R' || letter == 'T' || letter == 't'; }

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
    switch (letter) {
        case 'A': return "AGC speed";
        case 'a': return "Amplifier";
        case 'B': return "Bandpass Filter";
        case 'b': return "BITE";
        case 'C': return "CW Offset";
        case 'c': return "CW filter";
        case 'D': return "CW Keyer Dynamics";
        case 'E': return "Tx Equalization";
        case 'e': return "Speech Monitor";
        case 'F': return "VFO";
        case 'f': return "CTCSS Tone Frequency";
        case 'G': return "Receive Attenuator";
        case 'g': return "AGC action";
        case 'H': return "Compression";
        case 'h': return "Transverter";
        case 'I': return "IF Shift";
        case 'J': return "RIT";
        case 'j': return "RIT";
        case 'K': return "CW Keyer Mode";
        case 'k': return "CW spotting tone";
        case 'L': return "Squelch";
        case 'M': return "Mode";
        case 'm': return "Mic level";
        case 'N': return "Notch Width";
        case 'n': return "Notch Filter";
        case 'O': return "Noise Reduction";
        case 'o': return "Noise Reduction Level";
        case 'P': return "Speech Processor";
        case 'p': return "Pre-Amplifier";
        case 'Q': return "Squelch";
        case 'q': return "CW Keyer QSK";
        case 'R': return "Receive Frequency";
        case 'r': return "Reference Calibration Frequency";
        case 'S': return "CW Keyer Speed";
        case 's': return "Sidetone";
        case 'T': return "Transmit Frequency";
        case 't': return "Transmit Frequency";
        case 'U': return "Antenna Tuning";
        case 'V': return "Volume level";
        case 'v': return "CW Tx buffer";
        case 'W': return "Power Out level";
        case 'w': return "CW Keyer Weight";
        case 'X': return "VOX level";
        case 'x': return "Push To Talk";
        case 'Y': return "AntiVOX level";
        case 'y': return "VOX Delay";
        default: return "radio";
    }
}
