// The frequency-reference calibration: the receiver is put on the reference carrier in a
// known state, the signal is judged after a second, the radio calibrates while the panel is
// locked, and the parked setting comes back with the verdict or the time-out.
#include "core/dframe.h"
#include "functions/rules/calibration_rules.h"
#include "functions/rules/station_entry.h"
#include "functions/slide_bar_commands.h"

namespace {
constexpr int kSettleMs = 1000;
constexpr int kVerdictMs = 30000;

Answer tell(DFrame& d, const char* text) {
    return d.platform().dialogs().messageBox(text, d.title(), Buttons::OkCancel);
}

// One preparation; false when the radio refused it.
bool prepare(DFrame& d, CalStep step) {
    switch (step) {
        case CalStep::ModeCw:
            if (d.Send_cmd('M', CW) != 1) {
                d.Notify('M');
                return false;
            }
            d.mode = CW;
            d.DrawMode(0, 0);
            return true;
        case CalStep::ZeroIfShift:
            return d.ZeroParm(2) == 1;
        case CalStep::ZeroNotch:
            d.auto_notch = 0;
            return d.ZeroParm(3) == 1;
        case CalStep::LevelSquelch:
            d.UpdateSquelch(0, 0);
            return true;
        case CalStep::SquelchLevel:
            return d.ZeroParm(28) == 1;
        case CalStep::NoiseRedOff:
            d.UpdateNoiseRed(0);
            return true;
        case CalStep::AttOff:
            d.UpdateAtt(0);
            return true;
        case CalStep::AgcZero:
            if (d.Send_cmd('A', 0) != 1) {
                d.Notify('A');
                return false;
            }
            d.agc = 0;
            return true;
        case CalStep::Filter1k:
            if (d.Send_cmd('B', kCalFilter) != 1) {
                d.Notify('B');
                return false;
            }
            d.bpf = kCalFilter;
            return true;
        case CalStep::Unmute:
            if (d.Send_cmd('V', d.volume) != 1) {
                d.Notify('V');
                return false;
            }
            d.vol_mute = 0;
            d.DrawVol(0, 0, 1);
            if (d.vox_on_off == 1 && d.Send_cmd('X', d.vox) != 1) d.Notify('X');
            return true;
        case CalStep::VolumeCap:
            if (d.Send_cmd('V', kCalVolumeLimit) != 1) {
                d.Notify('V');
                return false;
            }
            d.volume = kCalVolumeLimit;
            return true;
    }
    return true;
}
}  // namespace

void DFrame::CmSpBITEFRCal() {
    endFrequencyEntry(*this);
    if (lockit == 1 || CommandInhibit('b')) return;
    if (scan > 0) StopScan();
    if (const_tune == 1) UpdateConstTune(0);
    // Settling counts as active: parking the setting again would park the prepared receiver
    // over the operator's own.
    if (cal == 1 || timerRunning(timer_id::Calibration)) {
        tell(*this, "Calibration already active.");
        return;
    }
    SaveData(kScratchSlot);
    if (rit != 0) {
        ZeroParm(32);
        DrawFreqA(0, 0);
    }
    // A refusal from here on leaves the parked setting in its slot and the receiver as far
    // as it got.
    if (Send_frq('r', ref_cal_freq) != 1) {
        Notify('r');
        return;
    }
    if (Send_frq('R', ref_cal_freq) != 1) {
        Notify('R');
        return;
    }
    freq_a = ref_cal_freq;
    DrawFreqA(0, 0);
    if (vfo == vfo::Simplex) {
        freq_b = freq_a;
        DrawFreqB(0, 0);
    }
    for (const CalStep step : calibrationSteps(*this))
        if (!prepare(*this, step) && stepStopsOnFailure(step)) return;
    Paint();
    SetTimer(timer_id::Calibration, kSettleMs);
}

void DFrame::calibrationTimer() {
    KillTimer(timer_id::Calibration);
    if (cal == 1) {
        // The radio never gave its verdict.
        lockit = 0;
        tell(*this, "Calibration timed out.");
        cal = 0;
        restoreParkedSetting();
        return;
    }
    switch (judgeCalibrationSignal(dbm)) {
        case SignalVerdict::Proceed:
            break;
        case SignalVerdict::TooLow:
            tell(*this, "The Rx signal is too low to proceed with the calibration.");
            restoreParkedSetting();
            return;
        case SignalVerdict::Marginal:
            if (tell(*this, "The Rx signal is marginal, do you\nwant to proceed with the calibration?") !=
                Answer::Ok) {
                restoreParkedSetting();
                return;
            }
            break;
    }
    if (Send_cmd('b', 8) != 1) {
        restoreParkedSetting();
        Notify('b');
        return;
    }
    RestoreDisp();
    cal = 1;
    lockit = 1;
    DrawDispLabel();  // shows the calibration notice while cal is 1
    SetTimer(timer_id::Calibration, kVerdictMs);
}

void DFrame::GetRefCalFreq() {
    for (;;) {
        const auto answer = platform().dialogs().frequencyBox("Reference Calibration Frequency",
                                                              "Enter freq in kHz ( > 5000.0 kHz recommended)",
                                                              refCalFreqText(ref_cal_freq), 9);
        if (!answer) return;
        if (const auto hz = parseRefCalFreq(*answer)) {
            ref_cal_freq = *hz;
            return;
        }
    }
}

void DFrame::CmSpBITERCF() {
    endFrequencyEntry(*this);
    GetRefCalFreq();
}
