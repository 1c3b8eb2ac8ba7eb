// The Special menu's station settings, operating modes and display preferences, the
// function-key table and the radio identification box.
#include <algorithm>
#include <cstring>

#include "core/dframe.h"
#include "functions/rules/identification.h"
#include "functions/rules/station_entry.h"
#include "functions/slide_bar_commands.h"

namespace {
Dialogs& dialogs(DFrame& d) {
    return d.platform().dialogs();
}

void tell(DFrame& d, const char* text) {
    dialogs(d).messageBox(text, d.title(), Buttons::OkCancel);
}

void redrawDateTime(DFrame& d) {
    d.refresh = 1;
    d.DrawDateTime();
}

void setTuningColour(DFrame& d, int colour) {
    endFrequencyEntry(d);
    if (d.lockit == 1) return;
    d.tune_color = colour;
    d.DrawFreqA(0, 0);
    d.DrawFreqB(0, 0);
}

void setCapsLockTuning(DFrame& d, int on) {
    endFrequencyEntry(d);
    if (d.lockit == 1) return;
    d.caps_lock_tune = on;
    d.Draw5xTune(0);
}

void setTemperatureUnit(DFrame& d, int unit) {
    endFrequencyEntry(d);
    d.disp_temp = unit;
    d.DrawTemp(0);
}

void setDemo(DFrame& d, int on) {
    endFrequencyEntry(d);
    if (d.lockit == 1) return;
    d.RestoreDisp();
    d.demo = on;
    d.DrawDispVal(23, 0);
    if (on == 0) {
        // Whatever the radio sent meanwhile is dropped; the next byte brings the whole
        // setting back to it.
        d.Get_tlm(1);
        d.tlm_lock = 0;
    }
}

// Polls between the short sleeps of the identification read: the block's bytes come about
// a millisecond apart, and a silent radio is given up after roughly a third of a second.
constexpr int kPollsPerSleep = 100;
}  // namespace

void DFrame::CmSpCallSign() {
    endFrequencyEntry(*this);
    const std::string current(call_sign, strnlen(call_sign, sizeof call_sign));
    const auto answer =
        dialogs(*this).inputBox("Callsign", "Enter callsign (max 11 alphanumerics)", current, 11);
    if (!answer) return;
    const std::string cleaned = callSignFrom(*answer);
    std::memset(call_sign, 0, sizeof call_sign);
    std::memcpy(call_sign, cleaned.data(), std::min(cleaned.size(), sizeof call_sign - 1));
    DrawDispVal(25, 0);
}

void DFrame::CmSpUTC() {
    endFrequencyEntry(*this);
    const std::string shown = utcOffsetText(utc_hr, utc_min);
    for (;;) {
        // Cancel puts the shown offset back; only a shown offset that is itself out of
        // range (a hand-edited settings file) is left alone, or Cancel could never leave.
        const auto answer =
            dialogs(*this).inputBox("UTC Offset", "Enter hours (-14.0(east) to 14.0(west)).", shown, 6);
        const auto offset = parseUtcOffset(answer.value_or(shown));
        if (offset) {
            utc_hr = offset->hr;
            utc_min = offset->min;
            break;
        }
        if (!answer) break;
    }
    redrawDateTime(*this);
}

void DFrame::CmSpPrtPort() {
    endFrequencyEntry(*this);
    for (;;) {
        const auto answer = dialogs(*this).inputBox("Parallel Port", "Enter printer port (1, 2, or 3)",
                                                    std::to_string(g.lpt_port), 1);
        if (!answer) return;
        if (const auto port = parsePrinterPort(*answer)) {
            g.lpt_port = *port;
            return;
        }
    }
}

void DFrame::CmSpTime() {
    endFrequencyEntry(*this);
    Clock& clock = pf.clock();
    const TimeOfDay now = clock.timeOfDay();
    for (;;) {
        const auto answer =
            dialogs(*this).inputBox("Set PC Time", "Enter time in hh:mm:ss", timeEntryText(now), 8);
        if (!answer) return;
        if (auto t = parseTimeEntry(*answer)) {
            t->hundredths = now.hundredths;
            if (!clock.setTimeOfDay(*t))
                tell(*this, "Unable to set the PC time.\nThe system did not allow the change.");
            break;
        }
    }
    redrawDateTime(*this);
}

void DFrame::CmSpDate() {
    endFrequencyEntry(*this);
    Clock& clock = pf.clock();
    const CalendarDate today = clock.date();
    for (;;) {
        const auto answer =
            dialogs(*this).inputBox("Set PC Date", "Enter date in mm-dd-yy", dateEntryText(today), 8);
        if (!answer) return;
        if (const auto d = parseDateEntry(*answer)) {
            if (!clock.setDate(*d))
                tell(*this, "Unable to set the PC date.\nThe system did not allow the change.");
            break;
        }
    }
    redrawDateTime(*this);
}

void DFrame::CmSpDemoOff() {
    setDemo(*this, 0);
}
void DFrame::CmSpDemoOn() {
    setDemo(*this, 1);
}

void DFrame::CmSpLockOn() {
    // Not refused while locked: turning the lock on again is harmless.
    endFrequencyEntry(*this);
    if (scan > 0) StopScan();
    if (demo == 1) demo = 0;
    RestoreDisp();
    lockit = 1;
    DrawDispVal(24, 0);
}

void DFrame::CmSpLockOff() {
    endFrequencyEntry(*this);
    if (g.band_sweep == sweep::Running) return;  // the sweep holds the lock itself
    RestoreDisp();
    lockit = 0;
    DrawDispVal(24, 0);
}

void DFrame::CmSpCapsLockOff() {
    setCapsLockTuning(*this, 0);
}
void DFrame::CmSpCapsLockOn() {
    setCapsLockTuning(*this, 1);
}

void DFrame::CmSpTunNormGreen() {
    setTuningColour(*this, 1);
}
void DFrame::CmSpTunRevGreen() {
    setTuningColour(*this, 2);
}
void DFrame::CmSpTunRevYellow() {
    setTuningColour(*this, 3);
}

void DFrame::CmSpDspTmpOff() {
    setTemperatureUnit(*this, 0);
}
void DFrame::CmSpDspTmpFah() {
    setTemperatureUnit(*this, 1);
}
void DFrame::CmSpDspTmpCel() {
    setTemperatureUnit(*this, 2);
}

void DFrame::CmSpFuncKey() {
    endFrequencyEntry(*this);
    if (lockit == 1) return;
    if (scan > 0) {
        Notify(52);
        return;
    }
    ClearSelect();
    select = keyfocus::None;
    fClick = click::FuncKeys;
    scroll_pos = 0;
    scroll_top = 0;
    scroll_bottom = 3;
    DrawFuncKeys(0);
}

void DFrame::CmSpVersion() {
    endFrequencyEntry(*this);
    IdentificationReader reader;
    if (lockit == 1 || CommandInhibit('b')) return;
    if (Send_cmd('b', 0) != 1) {
        Notify('b');
        return;
    }
    // The block is read here, byte by byte: the telemetry and the clock would take its bytes.
    KillTimer(timer_id::Telemetry);
    KillTimer(timer_id::Housekeeping);
    IdentificationReader::Status status = IdentificationReader::Status::Reading;
    for (int empty = 0; status == IdentificationReader::Status::Reading;) {
        const int b = Get_tlm(0);
        status = reader.poll(b);
        if (b < 0 && ++empty % kPollsPerSleep == 0) pf.radioPort().waitReadable(1);
    }
    SetTimer(timer_id::Telemetry, 50);
    SetTimer(timer_id::Housekeeping, 1000);
    dialogs(*this).messageBox(identificationText(identification(reader)), "ZT640R IDENTIFICATION DATA",
                              Buttons::OkCancel);
}
