// The radio's 32-bit tuning word: word units per hertz above a 75 MHz offset.
#pragma once

#include <cmath>
#include <cstdint>

#include "radio/radio_description.h"

namespace zt640sim {

// Bits 6 and 7 of the most significant byte carry the antenna port code on 'R', 'T' and 't'.
inline constexpr std::uint32_t kWordFrequencyMask = 0x3FFFFFFFu;

inline std::uint32_t tuningWord(double hz) {
    return static_cast<std::uint32_t>((hz + kWordOffsetHz) * kWordUnitsPerHz);
}

// Whole hertz of a word without port bits; the truncation on the way in loses less than half
// a hertz, so rounding gives back the frequency that was encoded.
inline long frequencyOfWord(std::uint32_t word) {
    return std::lround(static_cast<double>(word) / kWordUnitsPerHz - kWordOffsetHz);
}

}  // namespace zt640sim
