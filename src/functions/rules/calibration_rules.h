#pragma once
// The frequency-reference calibration's decisions: what the receiver needs before the radio
// can measure, and whether the carrier heard is strong enough. Pure: the calibration
// commands sequence the sends and the messages.
#include <vector>

#include "core/state.h"

// The preparations, in the order they are made; each only when the setting needs it.
enum class CalStep {
    ModeCw,        // 'M' 2; a refusal stops the set-up
    ZeroIfShift,   // the IF shift to its centre
    ZeroNotch,     // automatic notch off and the notch to its rest (always)
    LevelSquelch,  // syllabic squelch back to level-sensitive
    SquelchLevel,  // the squelch level to its rest (always)
    NoiseRedOff,
    AttOff,
    AgcZero,    // 'A' 0; a refusal stops the set-up
    Filter1k,   // 'B' 6 ("1kHz"); a refusal stops the set-up
    Unmute,     // the volume sent again when it was muted
    VolumeCap,  // 'V' 110 when louder; a refusal stops the set-up
};

std::vector<CalStep> calibrationSteps(const RadioState& s);

// Whether a refused command of the step ends the set-up.
bool stepStopsOnFailure(CalStep step);

constexpr int kCalFilter = 6;
constexpr int kCalVolumeLimit = 110;

// The carrier's level after a second of settling: at -95 dBm and above the calibration goes
// ahead; below -110 dBm it cannot; in between the operator decides.
enum class SignalVerdict { Proceed, Marginal, TooLow };
SignalVerdict judgeCalibrationSignal(int dbm);
