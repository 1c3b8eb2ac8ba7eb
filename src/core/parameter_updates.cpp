// The operations that change the setting as a whole: the mode with everything that follows
// it, simplex and split, the frequency listened to, equalising, channel and function-key
// recall, the factory reset, one slide-bar step and the table paging. Each one refuses while
// locked or inhibited, sends, puts its main value back when the radio does not acknowledge,
// and redraws what changed. The undo ring is pushed by the callers once the gesture ends.
#include "core/dframe.h"
#include "core/rules/mode_filter.h"
#include "functions/command_gate.h"
#include "functions/rules/setting_bars.h"
#include "radio/rules/setting_values.h"

namespace {
// Everything on the panel has to be drawn again; the paint handling does the drawing.
// "Repaint the whole window": the full repaint of the panel surface.
void repaintWindow(DFrame& d) {
    d.Paint();
}

bool letterInactiveInAmFm(const DFrame& d, int letter) {
    const int inh = inhibitBits(d.commands, letter);
    return inh >= 0 && (inh & 2) != 0;
}

void stopAnyScan(DFrame& d) {
    if (d.scan > 0) d.StopScan();
}

// Redraws the slide bars showing `id`, the one with the keyboard in its focused style.
void redrawBarsShowing(DFrame& d, int id) {
    if (d.pot_0 == id) d.DrawPot(kUpperBar, 0, 0, d.select == keyfocus::UpperBar ? 2 : 1);
    if (d.pot_1 == id) d.DrawPot(kLowerBar, 0, 0, d.select == keyfocus::LowerBar ? 2 : 1);
}

void redrawTable(DFrame& d, int n) {
    if (n == kChannels)
        d.DrawChannels(1);
    else
        d.DrawFuncKeys(1);
}
}  // namespace

int DFrame::ParmToCmd(int id) {
    return parmToCmd(id);
}

void DFrame::UpdateMode(int how) {
    pauseOrStopScan();
    if (lockit == 1 || CommandInhibit('M')) return;

    const int old = mode;
    // Stepping is done with the button that has the keyboard, so its title shows the focus;
    // a mode chosen directly leaves the title as it is.
    const int title = how == 0 || how == -1 ? 2 : 0;
    mode = nextMode(old, how);
    if (Send_cmd('M', mode) != 1) {
        mode = old;
        DrawMode(1, title);
        Notify('M');
        DrawMode(0, title);
        return;
    }
    g.cur_mode = mode;

    const ModeFilter f = modeFilter(old, mode, bpf, last_ssb_bpf, cw_fil);
    bpf = f.bpf;
    if (f.send && Send_cmd('B', bpf) != 1) Notify('B');
    if (Send_cmd('I', offset128(ifshift)) != 1) Notify('I');

    DrawMode(1, title);
    SetListen();

    if (Send_cmd('m', micSent(*this)) == 1)
        redrawBarsShowing(*this, 5);
    else
        Notify('m');
    if (Send_cmd('s', sidetoneSent(*this)) == 1)
        redrawBarsShowing(*this, 19);
    else
        Notify('s');

    if (mode == AM || mode == FM) {
        if (select == keyfocus::UpperBar || select == keyfocus::LowerBar) {
            const int id = select == keyfocus::UpperBar ? pot_0 : pot_1;
            if (letterInactiveInAmFm(*this, ParmToCmd(id))) {
                fClick = click::None;
                clearSlideBarSelection();
                select = keyfocus::None;
            }
        }
        // AM and FM have no syllabic squelch and a 5 W floor; the radio applies both itself.
        if (squelch == 1) {
            squelch = 0;
            DrawDispVal(14, 0);
        }
        if (pwr_out < 5) {
            pwr_out = 5;
            repaintWindow(*this);
        }
    }

    for (int id : {1, 2, 3, 12}) DrawDispVal(id, 0);
    DrawPot(kUpperBar, 0, 0, select == keyfocus::UpperBar ? 2 : 1);
    DrawPot(kLowerBar, 0, 0, select == keyfocus::LowerBar ? 2 : 1);

    // Back from AM or FM: the squelch type the operator chose comes back.
    if ((mode == CW || mode == USB || mode == LSB) && squelch != last_squelch) UpdateSquelch(last_squelch, 0);
}

void DFrame::SetListen() {
    if (lockit == 1 || CommandInhibit('F')) return;
    const int old = listen;
    listen = fClick == click::FreqB ? 3 : 2;
    if (Send_cmd('F', listen) == 1) {
        DrawFreqA(0, 0);
    } else {
        listen = old;
        Notify('F');
    }
}

void DFrame::UpdateVFO(int pressed) {
    pauseOrStopScan();
    if (lockit == 1) return;
    // Going split while transmitting in simplex is allowed; every other change is gated.
    if (!(transmitting() && vfo == vfo::Simplex) && CommandInhibit('F')) return;

    const int old = vfo;
    vfo = vfo == vfo::Simplex ? vfo::Split : vfo::Simplex;
    listen = vfo == vfo::Split ? 4 : 1;
    if (Send_cmd('F', listen) != 1) {
        vfo = old;  // the sender has already taken 'F' 4 as split
        DrawVFO(1, 0);
        Notify('F');
        DrawVFO(0, 0);
        return;
    }
    if (listen == 4) listen = 2;
    DrawVFO(pressed == 1 ? 1 : 0, 0);
    DrawFreqA(0, 0);
    if (vfo == vfo::Simplex) DrawFreqB(0, 0);
    if (ant_override == 4) FindAntPort(freq_a, vfo == vfo::Simplex ? 0 : freq_b);
    dfreq = freq_a;
    if (Send_frq('R', dfreq) != 1) Notify('R');
}

void DFrame::UpdateEqual() {
    pauseOrStopScan();
    if (rit != 0) {
        ZeroParm(32);
        DrawFreqA(0, 0);
    }
    if (lockit == 1 || CommandInhibit('T')) return;

    DrawEqual(1, 1);
    int failed = 0;
    if (listen == 2) {
        // Listening on A: B takes A's frequency.
        if (DrawFreqB(0, 3) == 1) {
            fClick = click::Equal;
            DrawFreqA(0, 0);
            DrawFreqB(0, 0);
            return;
        }
        failed = 'T';
    } else if (listen == 3) {
        // Listening on B: A takes B's frequency, and A is listened to again.
        if (DrawFreqA(0, 3) == 1) {
            fClick = click::Equal;
            DrawFreqA(0, 0);
            DrawFreqB(0, 0);
            listen = 2;
            DrawFreqA(0, 0);
            return;
        }
        failed = 'R';
    } else {
        fClick = click::Equal;  // simplex was just chosen: both are equal already
        return;
    }
    Notify(failed);
    DrawEqual(0, 0);
}

void DFrame::SelectFreq() {
    // The labels and the digit cursor follow fClick.
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    DrawFreqA(0, 2);
}

void DFrame::SetChannel() {
    if (lockit == 1 || channel < 0 || channel >= kChannels) return;
    const CHAN c = chan[channel];
    // A failure stops a scan so that it does not run on against a silent radio.
    auto failed = [this](int letter) {
        stopAnyScan(*this);
        Notify(letter);
    };

    if (Send_frq('R', c.freq_a) == 1) {
        freq_a = c.freq_a;
        g.bs_center_freq = freq_a;
    } else {
        failed('R');
    }
    if (Send_frq('t', c.freq_b) == 1)
        freq_b = c.freq_b;
    else
        failed('t');

    if (freq_a == freq_b && vfo == vfo::Split) {
        vfo = vfo::Simplex;
        DrawVFO(0, 0);
        listen = 1;
        if (Send_cmd('F', vfo::Simplex) != 1) Notify('F');
        DrawFreqA(0, 0);
    } else if (freq_a != freq_b && vfo == vfo::Simplex) {
        vfo = vfo::Split;
        DrawVFO(0, 0);
        listen = 4;
        if (Send_cmd('F', vfo::ToSplit) != 1) Notify('F');
        listen = 2;
        DrawFreqA(0, 0);
    }

    if (Send_cmd('M', c.mode) == 1) {
        mode = c.mode;
        g.cur_mode = mode;
    } else {
        failed('M');
    }
    if (Send_cmd('A', agcSent(c.agc, noise_red)) == 1)
        agc = c.agc;
    else
        failed('A');
    if (Send_cmd('B', c.bpf) == 1)
        bpf = c.bpf;
    else
        failed('B');

    SaveBand();
    DrawMode(0, 0);
    DrawVFO(0, 0);
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    for (int id : {2, 3, 12, 1}) DrawDispVal(id, 0);
    redrawBarsShowing(*this, 12);
}

void DFrame::UpdatePot(int step) {
    if (select != keyfocus::UpperBar && select != keyfocus::LowerBar) return;
    const int bar = select == keyfocus::UpperBar ? kUpperBar : kLowerBar;
    const int id = select == keyfocus::UpperBar ? pot_0 : pot_1;
    // The RIT belongs to frequency A: stepping it gives A the keyboard.
    if (id == 32 && fClick == click::FreqB) {
        fClick = click::FreqA;
        SelectFreq();
        SetListen();
    }
    const int letter = ParmToCmd(id);
    if (lockit == 1 || CommandInhibit(letter)) return;

    if (DrawPot(bar, step, 0, 0) == 0) {
        Notify(letter);
        DrawPot(bar, 0, 0, 2);
    } else if (id == 3 && auto_notch == 1) {
        // Moving the manual notch cancels the automatic one.
        auto_notch = 0;
        DrawDispVal(3, 1);
    }
}

void DFrame::UpdateRadio() {
    stopAnyScan(*this);
    if (const_tune == 1) UpdateConstTune(0);
    if (lockit == 1 || CommandInhibit('M')) return;

    channel = 100;
    DrawReset(1, 0);
    vol_mute = 0;
    ant_override = 4;
    fault = 0;
    DrawFault(2);

    ResetData(17);
    listen = 2;
    if (Defaults('s') == 1) {
        repaintWindow(*this);
    } else {
        Notify('Z');
        DrawReset(0, 0);
    }
}

void DFrame::RecallFuncKey(int slot) {
    if (slot < 0 || slot >= kScratchSlot) return;
    if (lockit == 1 || CommandInhibit('M')) return;

    ResetData(slot);
    clearSlideBarSelection();
    select = keyfocus::None;
    if (Defaults('s') != 1) Notify('Z');  // the recall goes on with what the radio took

    fClick = click::FreqA;
    SelectFreq();
    SetListen();
    dfreq = freq_a;
    if (Send_frq('R', dfreq) != 1) Notify('R');

    // Set after the sends, which clear it: the settings show which memory is active.
    Fkey = slot + 1;
    vol_mute = 0;
    repaintWindow(*this);
}

void DFrame::PageDn(int n) {
    scroll_pos += 4;
    if (scroll_pos >= n) scroll_pos -= n;
    scroll_top += 4;
    if (scroll_top >= n) scroll_top -= n;
    scroll_bottom = scroll_top + 3;
    if (scroll_bottom >= n) scroll_bottom -= n;
    redrawTable(*this, n);
}

void DFrame::PageUp(int n) {
    scroll_pos -= 4;
    if (scroll_pos < 0) scroll_pos += n;
    scroll_top -= 4;
    if (scroll_top < 0) scroll_top += n;
    scroll_bottom = scroll_top + 3;
    if (scroll_bottom >= n) scroll_bottom -= n;
    redrawTable(*this, n);
}
