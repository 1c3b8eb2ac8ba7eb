#pragma once
// The radio as the panel, the rig-control server and the simulator know it: its command
// letters, receive filters, CW offsets, modes and the ranges of its values. Plain C++ with no
// dependencies, so the simulator shares it; each of them derives its own tables from this one.
#include <cstdint>

// How a letter's frame carries its value: STX letter value ETX, or STX letter W3 W2 W1 W0 ETX
// with the tuning word; on some frequency letters bits 6 and 7 of W3 carry the antenna port code.
enum class LetterBody { Value, Frequency, FrequencyAndPort };

struct RadioLetter {
    char letter;
    const char* name;  // the failure message's name for it; nullptr: reported as "radio"
    int inhibit;       // 1 refused while transmitting, 2 inactive in AM and FM, 4 inactive in CW
    LetterBody body = LetterBody::Value;
    bool acknowledged = true;  // false: the radio never answers it and the panel does not wait
};

// The 48 letters the radio knows; any other letter is refused.
inline constexpr RadioLetter kRadioLetters[] = {
    {'A', "AGC speed", 2},
    {'a', "Amplifier", 0},
    {'B', "Bandpass Filter", 2},
    {'b', "BITE", 1},
    {'C', "CW Offset", 0},
    {'c', "CW filter", 1},
    {'D', "CW Keyer Dynamics", 0},
    {'d', nullptr, 0, LetterBody::Value, false},
    {'E', "Tx Equalization", 0},
    {'e', "Speech Monitor", 0},
    {'F', "VFO", 1},
    {'f', "CTCSS Tone Frequency", 0},
    {'G', "Receive Attenuator", 0},
    {'g', "AGC action", 2},
    {'H', "Compression", 0},
    {'h', "Transverter", 1},
    {'I', "IF Shift", 2},
    {'J', "RIT", 0},
    {'j', "RIT", 0},
    {'K', "CW Keyer Mode", 0},
    {'k', "CW spotting tone", 0},
    {'L', "Squelch", 0},
    {'l', nullptr, 2},
    {'M', "Mode", 1},
    {'m', "Mic level", 0},
    {'N', "Notch Width", 2},
    {'n', "Notch Filter", 2},
    {'O', "Noise Reduction", 2},
    {'o', "Noise Reduction Level", 2},
    {'P', "Speech Processor", 0},
    {'p', "Pre-Amplifier", 0},
    {'Q', "Squelch", 0},
    {'q', "CW Keyer QSK", 0},
    {'R', "Receive Frequency", 0, LetterBody::FrequencyAndPort},
    {'r', "Reference Calibration Frequency", 1, LetterBody::Frequency},
    {'S', "CW Keyer Speed", 0},
    {'s', "Sidetone", 0},
    {'T', "Transmit Frequency", 1, LetterBody::FrequencyAndPort},
    {'t', "Transmit Frequency", 1, LetterBody::FrequencyAndPort},
    {'U', "Antenna Tuning", 0},
    {'V', "Volume level", 0},
    {'v', "CW Tx buffer", 2, LetterBody::Value, false},
    {'W', "Power Out level", 0},
    {'w', "CW Keyer Weight", 0},
    {'X', "VOX level", 0},
    {'x', "Push To Talk", 4},
    {'Y', "AntiVOX level", 0},
    {'y', "VOX Delay", 0},
};

// The row of a letter, or nullptr for a letter the radio does not know.
constexpr const RadioLetter* radioLetter(int letter) {
    for (const RadioLetter& l : kRadioLetters)
        if (l.letter == letter) return &l;
    return nullptr;
}

// The receive filters, numbered 1 to 13 as 'B' sends them. The radio states no width for its
// data filters: "DAT Hi" passes the whole 3 kHz data channel, "DAT Med" half of it.
struct RadioFilter {
    int number;
    const char* name;
    int passbandHz;
};
inline constexpr RadioFilter kRadioFilters[] = {
    {1, "3.5kHz", 3500},     {2, "2.7kHz", 2700},  {3, "2.4kHz", 2400},   {4, "2.1kHz", 2100},
    {5, "1.7kHz", 1700},     {6, "1kHz", 1000},    {7, "500Hz", 500},     {8, "200Hz", 200},
    {9, "100Hz", 100},       {10, "DAT Hi", 3000}, {11, "DAT Med", 1500}, {12, "AM 6kHz", 6000},
    {13, "FM 15kHz", 15000},
};
inline constexpr int kSsbNormalFilter = 3;  // 2.4 kHz, also CW's wide filter
inline constexpr int kCwNormalFilter = 7;   // 500 Hz, CW's narrow filter
inline constexpr int kNarrowestFilter = 9;  // 1 to 9 serve the sidebands and CW
inline constexpr int kDatHiFilter = 10;
inline constexpr int kDatMedFilter = 11;
inline constexpr int kAmFilter = 12;
inline constexpr int kFmFilter = 13;

// CW's receive filter as 'c' chooses it: narrow 500 Hz or wide 2.4 kHz.
constexpr int cwFilter(bool narrow) {
    return narrow ? kCwNormalFilter : kSsbNormalFilter;
}

// The passband of filter `bpf` in hertz; 0 for a number that is no filter.
constexpr int radioPassband(int bpf) {
    for (const RadioFilter& f : kRadioFilters)
        if (f.number == bpf) return f.passbandHz;
    return 0;
}

// The CW offsets; 'C' sends the offset in hundreds of hertz.
struct RadioCwOffset {
    int hz;
    const char* name;
};
inline constexpr RadioCwOffset kRadioCwOffsets[] = {
    {300, "CW 300Hz"}, {400, "CW 400Hz"}, {500, "CW 500Hz"},
    {600, "CW 600Hz"}, {700, "CW 700Hz"}, {800, "CW 800Hz"},
};

// The modes as 'M' sends them.
inline constexpr int kRadioAm = 1, kRadioCw = 2, kRadioFm = 3, kRadioUsb = 4, kRadioLsb = 5;

// The tuning word of the frequency letters: word units per hertz (2^32 / 1.92e9, the
// synthesiser's step) above an offset of 75 MHz, the first IF. A frame carries at most
// kHighestFrameHz; the panel tunes from kLowestTunableHz to kHighestTunableHz.
inline constexpr double kWordUnitsPerHz = 2.2369621333;
inline constexpr double kWordOffsetHz = 75000000.0;
inline constexpr double kHighestFrameHz = 29999700.0;
inline constexpr std::int32_t kLowestTunableHz = 30000;
inline constexpr std::int32_t kHighestTunableHz = 30000000;

// RIT: 'J' in 100 Hz steps, 'j' in 10 Hz steps, up to 9900 Hz either way. IF shift: 'I' in
// 10 Hz steps, a signed byte either side of the centre. Power out: 1 W to 100 W.
inline constexpr int kRitLimitHz = 9900;
inline constexpr int kIfShiftStepHz = 10;
inline constexpr int kIfShiftLimitHz = 128 * kIfShiftStepHz;
inline constexpr int kLowestPowerW = 1, kHighestPowerW = 100;
