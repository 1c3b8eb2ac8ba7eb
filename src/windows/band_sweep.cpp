// The band sweep: its settings dialog, the start, and the steps that run in the telemetry
// tick while it measures. The receiver is the instrument: each step retunes it and takes one
// level byte from the telemetry stream. The sweep window only draws and sends commands.
#include <cstring>

#include "core/dframe.h"
#include "windows/band_sweep_rules.h"
#include "windows/band_sweep_window.h"
#include "windows/owned_window.h"

namespace {
SweepSettings currentSettings(const AppGlobals& g) {
    return {g.bs_freq_span, g.bs_res_band, g.bs_sweep_type};
}
}  // namespace

int DFrame::GetSweepBand() {
    TSweepStruct& record = g.SweepStruct;
    record = sweepRecord(g.bs_center_freq, currentSettings(g), g.trans_on_off, g.trans_offset);
    long long centre = 0;
    for (;;) {
        if (!pf.dialogs().bandSweepSettings(record)) return 0;
        centre = typedCentre(record, g.trans_on_off, g.trans_offset);
        if (centreAccepted(centre)) break;
        // Asked again with the field empty and the buttons as the operator left them.
        std::memset(record.cfreq, 0, sizeof record.cfreq);
    }
    g.bs_center_freq = static_cast<i32>(centre);
    const SweepSettings chosen = chosenSettings(record, currentSettings(g));
    g.bs_freq_span = chosen.span;
    g.bs_res_band = chosen.res;
    g.bs_sweep_type = chosen.type;
    return 1;
}

void DFrame::DrawBandSweep() {
    if (!g.BandSweepPtr) {
        g.BandSweepPtr = new TBandSweep(*this, g);
        showOwnedBy(*g.BandSweepPtr, *this, g.sweep_win_x, g.sweep_win_y);
    }
    g.BandSweepPtr->Paint(false);
}

void DFrame::sweepPause(int hundredths) {
    const TimeOfDay start = pf.clock().timeOfDay();
    while (!waitElapsed(start, pf.clock().timeOfDay(), hundredths)) {
    }
}

void DFrame::CmSpBandSweep() {
    if (freq_type != 0) ClearFreqType();
    if (lockit == 1 || CommandInhibit('R') || scan > 0) {
        // A restart refused leaves the window as it was: the sweep ended, SWEEP up.
        if (g.band_sweep == sweep::Restart) {
            g.band_sweep = sweep::Finished;
            DrawBandSweep();
        }
        return;
    }
    // With no sweep window in use the sweep is centred on the receiver.
    if (g.band_sweep == sweep::Idle) g.bs_center_freq = freq_a;
    if (g.bs_center_freq < kSweepLowestCentre) g.bs_center_freq = kSweepLowestCentre;
    if (g.band_sweep != sweep::Restart && GetSweepBand() == 0) return;

    // The operator's setting waits in the scratch slot until the sweep has ended.
    SaveData(kScratchSlot);
    if (rit != 0) {
        ZeroParm(32);
        DrawFreqA(0, 0);
    }
    const bool muted = Send_cmd('V', 0) == 1;
    if (!muted) Notify('V');
    sweepPause(25);

    g.bs_freq = sweepStart(g.bs_center_freq, g.bs_freq_span);
    g.bs_data_steps = sweepSteps(g.bs_freq_span, g.bs_res_band);
    g.band_sweep = sweep::Idle;
    g.bs_data_cnt = 0;
    g.bs_select = 0;
    std::fill(std::begin(g.bs_data), std::end(g.bs_data), -1);
    DrawBandSweep();

    // The tick takes the telemetry as sweep samples only once the radio measures: a set-up
    // command that fails (its message box open, the tick going on) ends the sweep as one that
    // has run out, with the operator's setting back and the panel unlocked.
    if (!muted || !sweepMeasuringSetup()) {
        g.band_sweep = sweep::StopRequested;
        sweepEnd();
        return;
    }
    g.band_sweep = sweep::Running;
    if (demo != 1) lockit = 1;
    Paint();
}

bool DFrame::sweepMeasuringSetup() {
    // The first command that fails is reported and ends the set-up.
    auto sent = [this](int letter, int value) {
        if (Send_cmd(letter, value) == 1) return true;
        Notify(letter);
        return false;
    };
    if (!sent('M', CW)) return false;
    mode = CW;
    if (ifshift != 128 && ZeroParm(2) != 1) return false;
    auto_notch = 0;
    if (ZeroParm(3) != 1 || !sent('X', 0)) return false;
    if (squelch != 0) UpdateSquelch(0, 0);
    if (ZeroParm(28) != 1) return false;
    if (noise_red == 1) UpdateNoiseRed(0);
    if (const auto filter = sweepFilter(g.bs_res_band); filter && !sent('B', *filter)) return false;
    if (!sent('A', 0) || !sent('g', 255)) return false;
    if (Send_frq('R', g.bs_freq) != 1) {
        Notify('R');
        return false;
    }
    return true;
}

int DFrame::sweepNextLevel() {
    const TimeOfDay start = pf.clock().timeOfDay();
    for (;;) {
        const int b = Get_tlm(1);
        // A repeat of the level stored last is taken for the old frequency's reading.
        const int last = g.bs_data_cnt > 0 ? g.bs_data[g.bs_data_cnt - 1] : -1;
        if (isSweepLevel(b) && b != last) return b;
        if (waitElapsed(start, pf.clock().timeOfDay(), 20)) return -1;
        if (b < 0) pf.radioPort().waitReadable(2);
    }
}

void DFrame::sweepStep(int b) {
    int t = b;
    for (;;) {
        if (isSweepLevel(t) && g.bs_data_cnt < kSweepPoints) {
            tlm_lock = 40;
            g.bs_data[g.bs_data_cnt++] = t;
            if (g.bs_data_cnt > 1) DrawBandSweep();
        }
        if (g.bs_data_cnt > g.bs_data_steps) {
            if (g.bs_sweep_type == 1) {
                g.band_sweep = sweep::StopRequested;
                break;
            }
            // The next pass starts over the old one. The radio stays on the last frequency
            // until the next step, so the next level read goes to point 0 and the next
            // frequency sent is the second.
            g.band_sweep = sweep::Wrapping;
            DrawBandSweep();
            g.band_sweep = sweep::Running;
            g.bs_data_cnt = 0;
            g.bs_freq = sweepStart(g.bs_center_freq, g.bs_freq_span);
            return;
        }
        g.bs_freq += g.bs_res_band;
        if (Send_frq('R', g.bs_freq) != 1) g.band_sweep = sweep::StopRequested;
        if (keepAliveDue(g.bs_data_cnt)) Send_cmd('d', 0);
        if (yieldDue(g.bs_data_cnt)) return;  // the message loop gets its turn
        if (g.band_sweep != sweep::Running) break;
        const int next = sweepNextLevel();
        if (next < 0) {
            g.band_sweep = sweep::StopRequested;
            break;
        }
        t = next;
    }
    sweepEnd();
    decodeTelemetry(t);
}

void DFrame::sweepEnd() {
    // The lock the sweep held; the sweep has already left state 1, so it gives way.
    CmSpLockOff();
    vol_mute = 0;
    if (g.band_sweep == sweep::Closed) {
        g.band_sweep = sweep::Idle;  // the window was closed during the sweep: nothing to draw
    } else {
        g.band_sweep = sweep::Finished;
        DrawBandSweep();
        focusMainWindow(*this);
    }
    restoreParkedSetting();
}
