#pragma once
// What the radio simulator received.
#include <set>
#include <vector>

#include "sim/radio_sim.h"

// The letters of the frames, each once.
inline std::set<char> lettersOf(const std::vector<RadioSim::Frame>& frames) {
    std::set<char> s;
    for (const auto& f : frames) s.insert(f.letter);
    return s;
}
