#pragma once
#include <string>

class Sound {
public:
    virtual ~Sound() = default;
    // Starts playing a wave file and returns at once; false when it cannot be played.
    virtual bool play(const std::string& waveFile) = 0;
};
