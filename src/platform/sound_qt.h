#pragma once
#include <QObject>
#include <string>

#include "platform/sound.h"

// Wave files through QSoundEffect. Each play gets its own effect, kept until it has finished
// (or failed to load), so sounds may overlap and play() returns at once.
class QtSound : public Sound {
public:
    bool play(const std::string& waveFile) override;

private:
    QObject effects_;  // parent of the effects still playing
};

// True when the file can be read and begins like a RIFF/WAVE file.
bool looksLikeWave(const std::string& path);
