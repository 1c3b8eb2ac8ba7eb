// The frequency dialogs and their menu commands, and the transverter offset dialog.
#include <cstdio>

#include "core/dframe.h"
#include "panel/rules/frequency_steps.h"

namespace {
// The dialog's answers until one is inside the tunable range (after the transverter offset)
// or the operator cancels. The text offered stays the current frequency.
std::optional<double> askFrequency(DFrame& f, bool receive) {
    const AppGlobals& g = f.globals();
    const int on = g.trans_on_off;
    const i32 offset = on == 1 ? g.trans_offset : 0;
    const std::string prompt = frequencyPrompt(on, g.trans_offset);
    const char* caption = receive ? "Receive Frequency" : "Transmit Frequency";
    for (;;) {
        const long long current = static_cast<long long>(receive ? f.freq_a : f.freq_b) + offset;
        std::snprintf(f.s_freq, sizeof f.s_freq, "%s", dialogFrequencyText(current).c_str());
        const auto answer =
            f.platform().dialogs().frequencyBox(caption, prompt, f.s_freq, dialogFieldLength(on));
        if (!answer) return std::nullopt;
        const double hz = static_cast<double>(kilohertzToHertz(*answer) - offset);
        if (withinTunable(hz)) return hz;
    }
}

// 1 set, 0 refused by the radio, 2 cancelled.
int getFrequency(DFrame& f, bool receive) {
    AppGlobals& g = f.globals();
    double hz = 0.0;
    if (g.pending_freq > 0) {
        // Chosen elsewhere (the band sweep, a typed entry): no question asked.
        hz = g.pending_freq;
        g.pending_freq = 0;
        if (receive && f.freq_type == 2) g.bs_center_freq = static_cast<i32>(hz);
    } else {
        const auto asked = askFrequency(f, receive);
        if (!asked) return 2;
        hz = *asked;
        if (receive) g.bs_center_freq = static_cast<i32>(hz);
    }

    f.pauseOrStopScan();
    f.dfreq = hz;
    if (f.Send_frq(receive ? 'R' : 'T', hz) != 1) return 0;
    if (receive) {
        f.freq_a = static_cast<i32>(hz);
        if (f.vfo == vfo::Simplex) f.freq_b = f.freq_a;
    } else {
        f.freq_b = static_cast<i32>(hz);
        if (f.vfo == vfo::Simplex) {
            f.freq_a = f.freq_b;
            g.bs_center_freq = f.freq_a;
        }
    }
    return 1;
}

void frequencyCommand(DFrame& f, bool receive) {
    if (f.freq_type == 1) f.ClearFreqType();
    const int letter = receive ? 'R' : 'T';
    if (f.lockit == 1 || f.CommandInhibit(letter)) {
        // A frequency picked elsewhere is dropped with the command, or the next dialog
        // would take it instead of asking.
        f.globals().pending_freq = 0;
        return;
    }
    f.RestoreDisp();
    const int result = receive ? f.GetFreqA() : f.GetFreqB();
    if (result == 2) return;
    if (result != 1) {
        f.Notify(letter);
        return;
    }
    if (receive) {
        f.DrawFreqA(0, 0);
        if (f.vfo == vfo::Simplex) f.DrawFreqB(0, 0);
    } else {
        f.DrawFreqB(0, 0);
        if (f.vfo == vfo::Simplex) f.DrawFreqA(0, 0);
    }
    f.SaveBand();
    f.fClick = receive ? click::FreqA : click::FreqB;
    f.SelectFreq();
    f.SetListen();
}
}  // namespace

int DFrame::GetFreqA() {
    return getFrequency(*this, true);
}

int DFrame::GetFreqB() {
    return getFrequency(*this, false);
}

void DFrame::CmRxTvrOffset() {
    if (freq_type != 0) ClearFreqType();
    std::snprintf(s_freq, sizeof s_freq, "%s", offsetText(g.trans_offset).c_str());
    for (;;) {
        const auto answer = pf.dialogs().frequencyBox(
            "Transverter Offset", "Enter offset freq. in MHz (0.000 to 500.000)", s_freq, 8);
        if (!answer) return;
        if (const auto offset = parseOffset(*answer)) {
            g.trans_offset = *offset;
            break;
        }
    }
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    DrawBandPot(0, 1);
}

// "Rx Frequency..." (300) and "Tx Frequency..." (200); a typed entry and the band sweep
// come here too, with their frequency in pending_freq.
void DFrame::CmRxFreqA() {
    frequencyCommand(*this, true);
}

void DFrame::CmTxFreqB() {
    frequencyCommand(*this, false);
}
