// The band sweep: its settings dialog, the start, and the steps while it measures. The
// receiver is the instrument: each step retunes it and takes one level byte from the telemetry
// stream. The first level of a pass comes with a telemetry tick; every later one is waited for
// on the line between events (windows/band_sweep_loop.h), so a step never holds the window for
// longer than its frame, acknowledgement and level. The sweep window only draws and sends
// commands.
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstring>

#include "core/dframe.h"
#include "windows/band_sweep_loop.h"
#include "windows/band_sweep_window.h"
#include "windows/owned_window.h"
#include "windows/rules/band_sweep_rules.h"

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
    // Timed on the clock. Between its readings the thread sleeps what the clock says is left, in
    // one go, and never longer in all than the pause itself.
    const TimeOfDay start = pf.clock().timeOfDay();
    QElapsedTimer slept;
    slept.start();
    for (;;) {
        const TimeOfDay now = pf.clock().timeOfDay();
        if (waitElapsed(start, now, hundredths)) return;
        const qint64 left = std::min<qint64>(waitRemaining(start, now, hundredths) * 10LL,
                                             hundredths * 10LL - slept.elapsed());
        if (left > 0) QThread::msleep(static_cast<unsigned long>(left));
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
    g.pending_freq = 0;
    std::fill(std::begin(g.bs_data), std::end(g.bs_data), -1);
    DrawBandSweep();

    // Every set-up command is tried, a refused one reported; the tick takes the telemetry as
    // sweep samples only once the set-up is over, so that nothing is stepped under a failure
    // message while it is open (the tick goes on under the box).
    sweepMeasuringSetup();
    if (!g.BandSweepPtr) {
        // The window was closed under a failure message: the sweep is cancelled as a closed one.
        g.band_sweep = sweep::Closed;
        sweepEnd();
        return;
    }
    g.band_sweep = sweep::Running;
    if (demo != 1) lockit = 1;
    Paint();
}

void DFrame::sweepMeasuringSetup() {
    // A command the radio refuses is reported, and the set-up goes on.
    auto send = [this](int letter, int value) {
        if (Send_cmd(letter, value) != 1) Notify(letter);
    };
    send('M', CW);
    mode = CW;
    if (ifshift != 128) ZeroParm(2);
    auto_notch = 0;
    ZeroParm(3);
    send('X', 0);
    if (squelch != 0) UpdateSquelch(0, 0);
    ZeroParm(28);
    if (noise_red == 1) UpdateNoiseRed(0);
    if (const auto filter = sweepFilter(g.bs_res_band)) send('B', *filter);
    send('A', 0);
    send('g', 255);
    if (Send_frq('R', g.bs_freq) != 1) Notify('R');
}

bool DFrame::sweepWaiting() const {
    return sweepLoop && sweepLoop->waiting();
}

void DFrame::sweepStep(int b) {
    // A step follows a stored level only: the first level of a pass comes with a tick, and a
    // byte that is no level leaves the sweep waiting for the next.
    if (!isSweepLevel(b) || g.bs_data_cnt >= kSweepPoints) return;
    tlm_lock = 40;
    g.bs_data[g.bs_data_cnt++] = b;
    if (g.bs_data_cnt > 1) DrawBandSweep();
    if (g.bs_data_cnt > g.bs_data_steps) {
        if (g.bs_sweep_type == 1) {
            g.band_sweep = sweep::StopRequested;
            sweepEnd();
            decodeTelemetry(b);
            return;
        }
        // The next pass starts over the old one. The radio stays on the last frequency until
        // the next step, so the next level read (at the next tick) goes to point 0 and the next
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
    if (g.band_sweep != sweep::Running) {
        sweepEnd();
        decodeTelemetry(b);
        return;
    }
    sweepAwaitLevel();
}

void DFrame::sweepAwaitLevel() {
    if (!sweepLoop) sweepLoop = new SweepLoop(this, [this] { sweepLevelReady(); });
    sweepWaitStart = pf.clock().timeOfDay();
    sweepLoop->start(pf.radioPort().descriptor());
}

void DFrame::sweepLevelReady() {
    // Stopped meanwhile (Esc, a click, the window closed): the next tick that reads a byte ends
    // the sweep.
    if (g.band_sweep != sweep::Running) {
        sweepLoop->stop();
        return;
    }
    const int b = Get_tlm(1);
    // A repeat of the level stored last is taken for the old frequency's reading.
    const int last = g.bs_data_cnt > 0 ? g.bs_data[g.bs_data_cnt - 1] : -1;
    if (isSweepLevel(b) && b != last) {
        sweepStep(b);  // which waits again, or ends
        if (g.band_sweep != sweep::Running || g.bs_data_cnt == 0) sweepLoop->stop();
        return;
    }
    if (!waitElapsed(sweepWaitStart, pf.clock().timeOfDay(), 20)) return;
    // No new level in time: the sweep ends with the points it has.
    sweepLoop->stop();
    g.band_sweep = sweep::StopRequested;
    sweepEnd();
    if (last >= 0) decodeTelemetry(last);
}

void DFrame::sweepEnd() {
    // A wait for a level still pending (the sweep stopped during it) ends with the sweep.
    if (sweepLoop) sweepLoop->stop();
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
