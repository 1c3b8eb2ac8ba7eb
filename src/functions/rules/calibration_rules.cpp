#include "functions/rules/calibration_rules.h"

std::vector<CalStep> calibrationSteps(const RadioState& s) {
    std::vector<CalStep> steps;
    if (s.mode != CW) steps.push_back(CalStep::ModeCw);
    if (s.ifshift != 128) steps.push_back(CalStep::ZeroIfShift);
    steps.push_back(CalStep::ZeroNotch);
    if (s.squelch == 1) steps.push_back(CalStep::LevelSquelch);
    steps.push_back(CalStep::SquelchLevel);
    if (s.noise_red == 1) steps.push_back(CalStep::NoiseRedOff);
    if (s.att == 1) steps.push_back(CalStep::AttOff);
    if (s.agc != 0) steps.push_back(CalStep::AgcZero);
    if (s.bpf != kCalFilter) steps.push_back(CalStep::Filter1k);
    if (s.vol_mute == 1) steps.push_back(CalStep::Unmute);
    if (s.volume > kCalVolumeLimit) steps.push_back(CalStep::VolumeCap);
    return steps;
}

bool stepStopsOnFailure(CalStep step) {
    return step == CalStep::ModeCw || step == CalStep::AgcZero || step == CalStep::Filter1k ||
           step == CalStep::VolumeCap;
}

SignalVerdict judgeCalibrationSignal(int dbm) {
    if (dbm >= -95) return SignalVerdict::Proceed;
    if (dbm < -110) return SignalVerdict::TooLow;
    return SignalVerdict::Marginal;
}
