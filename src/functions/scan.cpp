// Memory-group and band scanning: starting a scan, the timer-4 step, pause, stop, the dwell
// and squelch-hold commands and the scan indicator. Holds are set by the telemetry (an open
// squelch, the start of a transmission) and counted down by the one-second timer.
#include "core/dframe.h"
#include "functions/rules/channel_text.h"
#include "functions/rules/scan_rules.h"
#include "panel/colours.h"
#include "panel/draw_context.h"

namespace {

// Squelch hold cannot work with a level squelch that never closes.
bool squelchAtMinimum(const DFrame& d) {
    return d.squelch_hold == 1 && d.squelch_level == 127;
}
}  // namespace

void DFrame::DrawScan(int kind) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    dc.setTextColor(LtBlue);
    dc.setBkColor(LtGray);
    dc.textOut(153, 187, QString(20, QLatin1Char(' ')));
    if (kind == 0) return;
    dc.setTransparent(true);
    dc.textOut(153, 187, QStringLiteral("Scan"));
    const char* state = kind == 1 ? "On" : kind == 2 ? "Pause" : "Hold";
    dc.textOut(182, 187, QString::fromLatin1(state));
}

void DFrame::PauseScan(int force) {
    if (scan == 0) return;
    pause_scan = force == 1 ? 1 : 1 - pause_scan;
    if (hold_scan < 1) DrawScan(pause_scan + 1);
}

void DFrame::StopScan() {
    // The step itself clears pause and hold and ends the timer.
    scan = 0;
    scanStep();
}

void DFrame::scanStep() {
    switch (scanAction(scan, pause_scan, hold_scan)) {
        case ScanAction::Stop:
            hold_scan = 0;
            pause_scan = 0;
            KillTimer(timer_id::Scan);
            DrawScan(0);
            return;
        case ScanAction::Skip:
        case ScanAction::None:
            return;
        case ScanAction::MemoryFirst:
        case ScanAction::MemoryNext: {
            const bool first = scan == 2;
            if (first) {
                scan = 1;
                hold_scan = pause_scan = 0;
                DrawScan(1);
            }
            const std::optional<int> at =
                channel >= 0 && channel < kChannels
                    ? findScanChannel(chan, first ? channel : nextInGroup(channel), 21)
                    : std::nullopt;
            if (!at) {
                scan = 0;
                KillTimer(timer_id::Scan);
                DrawScan(0);
                return;
            }
            channel = *at;
            SetChannel();  // stops the scan itself when the radio does not answer
            return;
        }
        case ScanAction::BandFirst:
        case ScanAction::BandNext: {
            i32 next;
            if (scan == 4) {
                scan = 3;
                hold_scan = pause_scan = 0;
                next = scan_a;
                DrawScan(1);
            } else {
                next = nextBandFrequency(freq_a, scan_step, scan_a, scan_b);
            }
            if (Send_frq('R', next) != 1) {
                scan = 0;
                KillTimer(timer_id::Scan);
                DrawScan(0);
                Notify('R');
                return;
            }
            freq_a = next;
            DrawFreqA(0, 0);
            g.bs_center_freq = freq_a;
            freq_b = next;
            DrawFreqB(0, 0);
            SaveBand();
            return;
        }
    }
}

int DFrame::GetScanBand() {
    scan_step = scan_step == INT32_MIN ? INT32_MAX : (scan_step < 0 ? -scan_step : scan_step);
    TScanStruct record{};
    fillBandFields(record, scan_a, scan_b, scan_step);
    for (;;) {
        if (!pf.dialogs().bandSelection(record)) return 0;
        const BandLimits limits = readBandFields(record);
        const BandFieldFaults faults = checkBandLimits(limits);
        if (faults.any()) {
            blankBandFields(record, faults);
            continue;
        }
        scan_a = limits.start;
        scan_b = limits.stop;
        scan_step = limits.start > limits.stop ? -limits.step : limits.step;
        return 1;
    }
}

namespace {
// What both scan commands do first; false when the command goes no further (locked, or a
// scan already runs).
bool scanAllowed(DFrame& d) {
    if (d.freq_type != 0) d.ClearFreqType();
    if (d.lockit == 1 || d.scan > 0) return false;
    if (d.const_tune == 1) d.UpdateConstTune(0);
    return true;
}

// A scan tunes without the RIT, listening on frequency A, with the settings block shown.
void zeroRit(DFrame& d) {
    if (d.rit != 0) {
        d.ZeroParm(32);
        d.DrawFreqA(0, 0);
    }
}

void listenOnA(DFrame& d) {
    d.RestoreDisp();
    d.ClearSelect();
    d.select = keyfocus::None;
    d.fClick = click::FreqA;
    d.SelectFreq();
    d.SetListen();
}
}  // namespace

void DFrame::CmChanScanMem() {
    if (!scanAllowed(*this)) return;
    const int group = GetGroup();
    if (group == 0) return;
    zeroRit(*this);
    listenOnA(*this);
    const ScanStart start = memoryScanStart(chan, group);
    channel = start.channel;
    if (!start.found) {
        pf.dialogs().messageBox("No active channels in this group.\nScanning is being terminated.", caption,
                                Buttons::OkCancel);
        return;
    }
    if (squelchAtMinimum(*this)) {
        Notify(51);
        return;
    }
    scan = 2;
    SetTimer(timer_id::Scan, scanPeriodMs(dwell));
    if (dwell > 1.0f) scanStep();
}

void DFrame::CmChanScanBand() {
    if (!scanAllowed(*this)) return;
    if (GetScanBand() == 0) return;
    zeroRit(*this);
    listenOnA(*this);
    if (vfo != vfo::Simplex) UpdateVFO(0);
    if (squelchAtMinimum(*this)) {
        Notify(51);
        return;
    }
    scan = 4;
    SetTimer(timer_id::Scan, scanPeriodMs(dwell));
    if (dwell > 1.0f) scanStep();
}

void DFrame::GetDwellTime() {
    for (;;) {
        const std::string initial = dwellText(dwell);
        const std::optional<std::string> typed =
            pf.dialogs().inputBox("Scan Dwell Time", "Enter dwell time (0.2 to 10 seconds)", initial, 4);
        // Cancel keeps the dwell as it is, even one read from a file outside the range.
        if (!typed) return;
        if (const std::optional<float> v = acceptDwell(*typed)) {
            dwell = *v;
            return;
        }
    }
}

void DFrame::CmChanDwell() {
    if (freq_type != 0) ClearFreqType();
    if (scan > 0 && pause_scan == 0) {
        pf.dialogs().messageBox("Scanning must be paused or stopped\nbefore dwell can be changed.", caption,
                                Buttons::OkCancel);
        return;
    }
    RestoreDisp();
    GetDwellTime();
    if (scan > 0 && pause_scan == 1) SetTimer(timer_id::Scan, scanPeriodMs(dwell));
}

void DFrame::CmChanSqHoldOn() {
    if (freq_type != 0) ClearFreqType();
    if (lockit == 1) return;
    RestoreDisp();
    squelch_hold = 1;
}

void DFrame::CmChanSqHoldOff() {
    if (freq_type != 0) ClearFreqType();
    if (lockit == 1) return;
    RestoreDisp();
    // A squelch hold in progress ends with it; the indicator says so at once.
    const bool wasHeld = scan > 0 && hold_scan > 0;
    squelch_hold = 0;
    hold_scan = 0;
    if (wasHeld) DrawScan(pause_scan + 1);
}

void DFrame::pauseOrStopScan() {
    if (scan > 2)
        PauseScan(1);
    else if (scan > 0)
        StopScan();
}
