// Frames and stream helpers shared by the simulator tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sim/radio_sim.h"
#include "sim/tuning_word.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

// A radio that streams nothing until the telemetry start, so its output is only its answers.
inline SimOptions quiet() {
    SimOptions o;
    o.autostart = false;
    return o;
}

inline Bytes valueFrame(char letter, int value) {
    return {0x02, static_cast<std::uint8_t>(letter), static_cast<std::uint8_t>(value), 0x03};
}

inline Bytes frequencyFrame(char letter, long hz, int port = 1) {
    const std::uint32_t word =
        zt640sim::tuningWord(static_cast<double>(hz)) + (static_cast<std::uint32_t>(port) << 30);
    return {0x02,
            static_cast<std::uint8_t>(letter),
            static_cast<std::uint8_t>(word >> 24),
            static_cast<std::uint8_t>(word >> 16),
            static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word),
            0x03};
}

// Sends a frame and returns what the radio answered at once.
inline Bytes send(RadioSim& sim, const Bytes& frame) {
    sim.receive(frame);
    return sim.drainOutput();
}

// Lets ms pass, taking the stream in slices as a reading panel would.
inline Bytes listen(RadioSim& sim, int ms) {
    Bytes all;
    for (int done = 0; done < ms; done += 100) {
        sim.advance(std::min(100, ms - done));
        const Bytes got = sim.drainOutput();
        all.insert(all.end(), got.begin(), got.end());
    }
    return all;
}

inline Bytes inRange(const Bytes& bytes, int low, int high) {
    Bytes out;
    for (std::uint8_t b : bytes)
        if (b >= low && b <= high) out.push_back(b);
    return out;
}

inline int median(Bytes v) {
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Median signal level (0..127, minus dBm) over a second of stream.
inline int medianLevel(RadioSim& sim) {
    return median(inRange(listen(sim, 1000), 0, 127));
}

}  // namespace simtest
