// The keyboard: the admission of a key-down, the typed frequency, the operations of the key
// map, and what a key-up ends and records.
#include <cstdio>
#include <cstring>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "core/rules/key_map.h"
#include "core/rules/key_rules.h"
#include "core/rules/typed_frequency.h"
#include "functions/rules/setting_bars.h"

namespace {
constexpr unsigned kBackspace = 8, kEnter = 13, kEscape = 27, kSpace = 32, kDelete = 46, kPoint = 190;
constexpr int kFuncKeyRows = 16;

int tableRows(const DFrame& d) {
    return d.fClick == click::Channels ? kChannels : kFuncKeyRows;
}

void redrawTable(DFrame& d) {
    if (d.fClick == click::Channels)
        d.DrawChannels(1);
    else
        d.DrawFuncKeys(1);
}

void placeTableCursor(DFrame& d, TableCursor c) {
    d.scroll_pos = c.pos;
    d.scroll_top = c.top;
    d.scroll_bottom = c.bottom;
    redrawTable(d);
}

void playSound(DFrame& d, const char* file) {
    if (d.platform().sound().play(file)) return;
    std::fputc(7, stdout);
    std::fflush(stdout);
}

void stopAnyScan(DFrame& d) {
    if (d.scan > 0) d.StopScan();
}

void constTuneOff(DFrame& d) {
    if (d.const_tune == 1) d.UpdateConstTune(0);
}

void sendOrNotify(DFrame& d, int letter, int value) {
    if (d.Send_cmd(letter, value) != 1) d.Notify(letter);
}

// ---- the typed frequency; true when the key belonged to it

bool typedDigit(DFrame& d, char digit) {
    switch (appendTypedDigit(d.freq_type_buf, digit, d.globals().trans_on_off == 1)) {
        case TypedDigit::Ignored:
            break;
        case TypedDigit::Full:
            d.ClearFreqType();
            break;
        case TypedDigit::Appended:
            d.freq_type = 1;
            d.DrawFreqType(std::strlen(d.freq_type_buf) == 2 ? 1 : 0);
            break;
    }
    return true;
}

double typedValue(DFrame& d) {
    const AppGlobals& g = d.globals();
    return typedHertz(d.freq_type_buf, g.trans_on_off == 1, g.trans_offset);
}

void typedPoint(DFrame& d) {
    if (d.freq_type_dec == 1) {
        d.ClearFreqType();
        return;
    }
    d.freq_type_dec = 1;
    appendTypedPoint(d.freq_type_buf);
    if (typedFrequencyInRange(typedValue(d)))
        d.DrawFreqType(0);
    else
        d.ClearFreqType();
}

void commitTyped(DFrame& d) {
    d.freq_type = 2;
    if (d.freq_type_dec == 0) appendTypedPoint(d.freq_type_buf);
    d.dfreq = typedValue(d);
    if (typedFrequencyInRange(d.dfreq)) {
        // The frequency dialogs take pending_freq instead of asking.
        d.globals().pending_freq = static_cast<int>(d.dfreq);
        if (d.vfo == vfo::Split && d.listen == 3)
            d.CmTxFreqB();
        else
            d.CmRxFreqA();
    }
    d.ClearFreqType();
}

void typedErase(DFrame& d) {
    if (dropTypedChar(d.freq_type_buf)) d.freq_type_dec = 0;
    if (d.freq_type_buf[0] == '\0')
        d.ClearFreqType();
    else
        d.DrawFreqType(0);
}

bool typedEntryKey(DFrame& d, unsigned key) {
    if (key >= '0' && key <= '9') return typedDigit(d, static_cast<char>(key));
    if (d.freq_type != 1) return false;
    switch (key) {
        case kPoint:
            typedPoint(d);
            return true;
        case kEnter:
            commitTyped(d);
            return true;
        case kBackspace:
        case kDelete:
            typedErase(d);
            return true;
        default:
            d.ClearFreqType();  // and the key does its own job
            return false;
    }
}

// ---- the operations of the key map

void undoRedo(DFrame& d, bool redo) {
    stopAnyScan(d);
    constTuneOff(d);
    if (d.lockit == 1 || d.CommandInhibit('M')) return;
    d.vol_mute = 0;
    const auto to = undoStep(d.hist_cur, d.hist_old, d.hist_new, redo);
    if (!to) {
        playSound(d, "./ding.wav");
        return;
    }
    d.hist_cur = *to;
    d.ResetData(18);
    d.RestoreDisp();
    d.DrawFreqA(0, 0);
    d.DrawFreqB(0, 0);
    d.SetListen();
    d.Paint();
}

void drawSelectedControl(DFrame& d) {
    switch (d.select) {
        case keyfocus::Mode:
            d.DrawMode(0, 2);
            break;
        case keyfocus::Vfo:
            d.DrawVFO(0, 2);
            break;
        case keyfocus::UpperBar:
            d.DrawPot(kUpperBar, 0, 0, 2);
            break;
        case keyfocus::LowerBar:
            d.DrawPot(kLowerBar, 0, 0, 2);
            break;
        case keyfocus::Tune:
            d.DrawTune(0, 2);
            break;
        case keyfocus::Reset:
            d.DrawReset(0, 2);
            break;
        default:
            break;
    }
}

void moveSelection(DFrame& d, bool backwards) {
    d.RestoreDisp();
    d.ClearSelect();
    d.select = nextSelect(d.select, backwards);
    drawSelectedControl(d);
}

void pressEnter(DFrame& d) {
    if (click::tableShown(d.fClick)) {
        if (d.fClick == click::Channels) {
            d.channel = d.scroll_pos;
            if (d.rit != 0) d.ZeroParm(32);
            d.SetChannel();
        } else {
            d.RecallFuncKey(d.scroll_pos);
        }
        d.RestoreDisp();
        d.listen = 2;
        d.DrawFreqA(0, 0);
        d.dfreq = d.freq_a;
        if (d.Send_frq('R', d.dfreq) != 1) d.Notify('R');
        return;
    }
    switch (d.select) {
        case keyfocus::Mode:
            d.fClick = click::FreqA;
            d.UpdateMode(0);
            break;
        case keyfocus::Vfo:
            d.UpdateVFO(1);
            d.fClick = click::FreqA;
            break;
        case keyfocus::Tune:
            d.UpdateAntTun(2);
            break;
        case keyfocus::Reset:
            d.fClick = click::FreqA;
            d.UpdateRadio();
            break;
        default:
            break;
    }
}

void escape(DFrame& d) {
    // Sending CW: the key only stops the Morse being sent.
    if (d.Rx_Tx == 1 && d.mode == CW) {
        sendOrNotify(d, 'v', 4);
        return;
    }
    stopAnyScan(d);
    d.RestoreDisp();
    constTuneOff(d);
    d.fClick = click::None;
    d.fDrag = drag::None;
    d.ClearSelect();
    d.select = keyfocus::None;
    d.DrawFreqA(0, 0);
    d.DrawFreqB(0, 0);
    d.SetListen();
}

void pageTable(DFrame& d, bool up) {
    if (!click::tableShown(d.fClick)) return;
    if (up)
        d.PageUp(tableRows(d));
    else
        d.PageDn(tableRows(d));
}

void homeKey(DFrame& d) {
    if (click::tableShown(d.fClick))
        placeTableCursor(d, tableFirstRow(tableRows(d)));
    else
        d.moveMousePointer(300, 185);
}

void endKey(DFrame& d) {
    if (click::tableShown(d.fClick)) placeTableCursor(d, tableLastRow(tableRows(d)));
}

void moveDigit(DFrame& d, int delta) {
    if (click::tableShown(d.fClick) || d.arrowpos == 1) return;  // one place per press, however long held
    d.arrowpos = 1;
    d.digit = movedDigit(d.digit, delta);
    if (d.listen == 3)
        d.DrawFreqB(0, 0);
    else
        d.DrawFreqA(0, 0);
}

void stepKey(DFrame& d, int direction) {
    if (d.CommandInhibit('R')) return;
    if (click::tableShown(d.fClick)) {
        placeTableCursor(d, moveTableCursor(d.scroll_pos, d.scroll_top, tableRows(d), -direction));
        return;
    }
    d.Draw5xTune(1);
    d.arrowkey = 1;
    const bool onB = d.fClick == click::FreqB;
    const int val = direction * d.digit;
    if ((onB ? d.DrawFreqB(val, 0) : d.DrawFreqA(val, 0)) != 1) {
        d.Notify(onB ? 'T' : 'R');
        return;
    }
    // Holding a low digit speeds the tuning up (the one-second timer raises the step).
    if (d.tuning_step == 0 && (d.digit == 1 || d.digit == 2)) d.tuning_step = 1;
}

void setScanLockout(DFrame& d, int lockout) {
    if (d.fClick != click::Channels) return;
    d.chan[d.scroll_pos].lockout = lockout;
    d.DrawChannels(2);
}

void toggleUtc(DFrame& d) {
    d.refresh = 1;
    d.utc_flag = 1 - d.utc_flag;
    d.DrawDateTime();
}

void modeCw(DFrame& d, bool liveType) {
    if (d.mode != CW) d.UpdateMode(CW);
    if (liveType) d.command(cmd::CwLiveType);
}

void switchVfo(DFrame& d) {
    d.fClick = click::Vfo;
    d.DrawFreqA(0, 0);
    d.DrawFreqB(0, 0);
    d.UpdateVFO(1);
    d.DrawVFO(0, d.select == keyfocus::Vfo ? 2 : 1);
}

void swapActive(DFrame& d) {
    d.fClick = d.fClick == click::FreqB ? click::FreqA : click::FreqB;
    d.SelectFreq();
    d.SetListen();
}

void tuneReceiveTo(DFrame& d, i32 f) {
    d.dfreq = f;
    if (d.Send_frq('R', d.dfreq) == 1)
        d.freq_a = f;
    else
        d.Notify('R');
}

// Shift+W: over to the reference frequency in AM and, pressed again, back to where it was.
void referenceToggle(DFrame& d) {
    if (d.lockit == 1) return;  // a setting operation: nothing while the settings are locked
    if (d.wwv_toggle == 0) {
        d.pre_wwv_freq = d.freq_a;
        d.pre_wwv_mode = d.mode;
        d.wwv_toggle = 1;
        tuneReceiveTo(d, d.ref_cal_freq);
        if (d.mode != AM) d.UpdateMode(AM);
    } else {
        d.wwv_toggle = 0;
        tuneReceiveTo(d, d.pre_wwv_freq);
        if (d.mode != d.pre_wwv_mode) d.UpdateMode(d.pre_wwv_mode);
    }
    if (d.vfo == vfo::Simplex) d.freq_b = d.freq_a;
    if (d.fClick == click::FreqB) {
        d.fClick = click::FreqA;
        d.SetListen();
    }
    d.Paint();
    d.globals().bs_center_freq = d.freq_a;
}

void zeroSelectedBar(DFrame& d) {
    if (d.select != keyfocus::UpperBar && d.select != keyfocus::LowerBar) return;
    const int id = d.select == keyfocus::UpperBar ? d.pot_0 : d.pot_1;
    const ZeroRule z = zeroRule(id);
    if (z.letter == 0 || d.CommandInhibit(z.letter)) return;
    d.ZeroParm(id);
    if (z.redrawField) d.DrawDispVal(id, 1);
    if (id == 32) {  // the RIT belongs to frequency A
        d.DrawFreqA(0, 0);
        if (d.fClick == click::FreqB) {
            d.fClick = click::FreqA;
            d.SetListen();
        }
    }
}

void volumeStep(DFrame& d, int step) {
    if (d.CommandInhibit('V')) return;
    d.vol_mute = 0;
    if (d.DrawVol(step, 0, 0) != 1) {
        d.Notify('V');
        d.DrawVol(0, 0, 0);
    }
}

void muteToggle(DFrame& d) {
    if (d.CommandInhibit('V')) return;
    const bool unmute = d.vol_mute == 1;
    if (d.Send_cmd('V', unmute ? d.volume : 0) != 1) {
        d.Notify('V');
        return;
    }
    d.vol_mute = unmute ? 0 : 1;
    d.DrawVol(0, 0, 0);
    // VOX would key the transmitter on the muted audio: it follows the mute.
    if (d.vox_on_off == 1) sendOrNotify(d, 'X', unmute ? d.vox : 0);
}

void scanPause(DFrame& d) {
    if (d.scan == 0) return;
    if (d.hold_scan < 1) {
        d.PauseScan(0);
        return;
    }
    d.hold_scan = 0;
    d.DrawScan(d.pause_scan + 1);
    d.EvTimer(timer_id::Scan);
}

void functionKey(DFrame& d, int slot, bool save) {
    stopAnyScan(d);
    constTuneOff(d);
    if (!save) {
        d.RecallFuncKey(slot);
        return;
    }
    d.Fkey = slot + 1;
    d.SaveData(slot);
    d.DrawDispVal(26, 0);
    playSound(d, "./chimes.wav");
}

void barStep(DFrame& d, int step) {
    if (d.select == keyfocus::UpperBar || d.select == keyfocus::LowerBar) d.UpdatePot(step);
}

void run(DFrame& d, const KeyBinding& b) {
    using A = KeyAction;
    switch (b.action) {
        case A::None:
            return;
        case A::Undo:
            return undoRedo(d, false);
        case A::Redo:
            return undoRedo(d, true);
        case A::NextControl:
            return moveSelection(d, false);
        case A::PreviousControl:
            return moveSelection(d, true);
        case A::Press:
            return pressEnter(d);
        case A::CapsLock:
            return d.Draw5xTune(0);
        case A::Escape:
            return escape(d);
        case A::PushToTalk:
            d.PushToTalk();
            return;
        case A::PageUp:
            return pageTable(d, true);
        case A::PageDown:
            return pageTable(d, false);
        case A::Home:
            return homeKey(d);
        case A::End:
            return endKey(d);
        case A::DigitLeft:
            return moveDigit(d, 1);
        case A::DigitRight:
            return moveDigit(d, -1);
        case A::StepUp:
            return stepKey(d, 1);
        case A::StepDown:
            return stepKey(d, -1);
        case A::ScanIn:
            return setScanLockout(d, 0);
        case A::ScanOut:
            return setScanLockout(d, 1);
        case A::ToggleUtc:
            return toggleUtc(d);
        case A::Mode:
            return d.UpdateMode(b.arg);
        case A::ModeCw:
            return modeCw(d, b.arg == 1);
        case A::Menu:
            return d.command(b.arg);
        case A::Popup:
            return d.popupMenu(b.popup.path, b.popup.x, b.popup.y);
        case A::ToggleVox:
            return d.command(d.vox_on_off == 1 ? cmd::VoxOff : cmd::VoxOn);
        case A::ToggleNoiseRed:
            return d.command(d.noise_red == 1 ? cmd::NoiseRedOff : cmd::NoiseRedOn);
        case A::ToggleSpeechProc:
            return d.command(d.spec_proc == 1 ? cmd::SpeechProcOff : cmd::SpeechProcOn);
        case A::ToggleSquelchType:
            return d.UpdateSquelch(d.squelch == 1 ? 0 : 1, 1);
        case A::ToggleConstTune:
            return d.UpdateConstTune(d.const_tune == 1 ? 0 : 1);
        case A::ManualNotch:
            return d.UpdateManNotch();
        case A::AutoNotch:
            return d.UpdateAutoNotch();
        case A::SwitchVfo:
            return switchVfo(d);
        case A::SwapActive:
            return swapActive(d);
        case A::ReferenceToggle:
            return referenceToggle(d);
        case A::Zero:
            return zeroSelectedBar(d);
        case A::SendCwBuffer:
            return d.SendCWBuf(b.arg);
        case A::Equalise:
            return d.UpdateEqual();
        case A::VolumeUp:
            return volumeStep(d, 6);
        case A::VolumeDown:
            return volumeStep(d, -6);
        case A::MuteToggle:
            return muteToggle(d);
        case A::ScanPause:
            return scanPause(d);
        case A::FuncKeyRecall:
            return functionKey(d, b.arg, false);
        case A::FuncKeySave:
            return functionKey(d, b.arg, true);
        case A::BarStep:
            return barStep(d, b.arg);
        case A::MeterFocus:
            return d.MeterFocus();
    }
}
}  // namespace

void DFrame::EvKeyDown(unsigned key, unsigned, unsigned) {
    // Held keys and the knob cannot queue more than two steps before the radio reports back.
    // Shift, Ctrl, Alt and Caps Lock are no steps: pressed together with their key inside one
    // telemetry tick they must not use up its admission.
    const bool modifier = key == 16 || key == 17 || key == 18 || key == 20;
    if (!modifier && ++g.cmd_cnt >= 3) return;
    if (fDrag != drag::None && key != kEscape) return;
    if (click::tableShown(fClick) && key > kDelete) {
        RestoreDisp();
        SetListen();
    }
    last_key_dn = static_cast<int>(key);
    if (typedEntryKey(*this, key)) return;

    Keyboard& kb = pf.keyboard();
    const KeyBinding b = keyBinding(key, kb.shiftDown(), kb.ctrlDown());
    if (b.refusedWhenLocked && lockit == 1) return;
    run(*this, b);
}

void DFrame::EvKeyUp(unsigned key, unsigned, unsigned) {
    if (fDrag != drag::None) return;
    const bool shift = pf.keyboard().shiftDown();
    if (releasePushesUndo(key, shift, click::tableShown(fClick))) SaveHist();
    switch (key) {
        case kSpace:
            ReleaseTalk();
            break;
        case 37:
        case 39:
            arrowpos = 0;
            break;
        case 38:
        case 40:
            arrowkey = 0;
            tuning_step = 0;
            tuning_max = 0;
            Draw5xTune(0);
            break;
        case 187:
            if (!shift) DrawEqual(0, 0);
            DrawVol(0, 0, 0);
            break;
        case 107:
        case 109:
        case 189:
            DrawVol(0, 0, 0);
            break;
        case 188:
        case kPoint:
            if (select == keyfocus::UpperBar || select == keyfocus::LowerBar)
                DrawPot(select == keyfocus::UpperBar ? kUpperBar : kLowerBar, 0, 0, 2);
            break;
        default:
            break;
    }
}
