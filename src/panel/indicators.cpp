// Date and time, heat-sink temperature, the SP/CT/NR indicators with constant-tune, and the
// transmit indicator.
#include <QFontMetrics>
#include <algorithm>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/indicator_text.h"
#include "panel/rules/date_time.h"
#include "radio/rules/setting_values.h"

namespace {
// A quarter of a second measured on the clock's hundredths; a change of second counts as
// 100, as the acknowledgement wait counts it.
void waitQuarterSecond(DFrame& d) {
    Clock& clock = d.platform().clock();
    const TimeOfDay start = clock.timeOfDay();
    const int limit = start.hundredths + 25;
    for (;;) {
        const TimeOfDay now = clock.timeOfDay();
        if (now.hundredths + (now.second != start.second ? 100 : 0) >= limit) return;
        d.platform().radioPort().waitReadable(5);  // spares the processor; the clock decides
    }
}

// One of the blinking indicators at the left edge: lit, dim, or blanked when not shown.
void drawIndicator(DFrame& d, bool shown, int phase, int y, const QString& text, int blanks) {
    DrawContext dc(d);
    dc.selectFont(d.tfont[5]);
    if (!shown) {
        dc.setTextColor(LtGray);
        dc.setBkColor(LtGray);
        dc.textOut(5, y, QString(blanks, QLatin1Char(' ')));
        return;
    }
    dc.setTextColor(phase == 0 ? LtGreen : Black);
    dc.setBkColor(phase == 0 ? Black : LtGray);
    dc.textOut(5, y, text);
}

// The "UTC" mark's row: 32, or lower as far as the face in use needs to keep a clear row
// between the time digits' ink (their cell's top at 17) and the mark's, never past the well's
// last inner row (43).
int utcMarkY(const QFont& digits, const QFont& mark) {
    const QFontMetrics dm(digits), mm(mark);
    const QRect digitsInk = dm.tightBoundingRect(QStringLiteral("0123456789:"));
    const QRect markInk = mm.tightBoundingRect(QStringLiteral("UTC"));
    const int digitsBottom = 17 + dm.ascent() + digitsInk.bottom();
    const int y = std::max(32, digitsBottom + 2 - (mm.ascent() + markInk.top()));
    return std::min(y, 43 - (mm.ascent() + markInk.bottom()));
}

void sendOrNotify(DFrame& d, int letter, int value) {
    if (d.Send_cmd(letter, value) != 1) d.Notify(letter);
}

// The carrier's USB was the panel's own change: the mode shown goes back to the radio also
// while the radio is still heard transmitting (a reading from before the release, or a radio
// that holds the carrier until its constant-tune is off).
void restoreShownMode(DFrame& d) {
    d.ownRestore = true;
    d.UpdateMode(d.globals().cur_mode);
    d.ownRestore = false;
    d.DrawMode(0, 0);
}

// AM and FM bring their own filter, which the radio takes with the mode; the filter of before
// constant-tune is put back where the operator chooses it.
bool filterFollowsMode(int mode) {
    return mode == AM || mode == FM;
}
}  // namespace

void DFrame::DrawDateTime() {
    GetDateTime(utc_flag);
    DrawContext dc(*this);
    dc.selectFont(tfont[2]);
    dc.setBkColor(Black);
    const Stamp s{cyear, cmonth, cday, chour, cminute, csecond};
    if (refresh == 0) {
        dc.setTextColor(LtCyan);
        dc.textOut(496, 17, secondsText(csecond));
        return;
    }
    refresh = 0;
    Display3D(362, 10, 528, 45);
    dc.setTextColor(White);
    dc.textOut(372, 17, dateText(s));
    dc.setTextColor(LtCyan);
    // The seconds where the once-a-second redraw writes them, at 496, and the hours and
    // minutes against them: what the face leaves of their room stays blank at its left.
    const QString hoursMinutes = timeText(s).left(6);
    dc.textOut(496 - dc.textCell(452, 17, hoursMinutes).width(), 17, hoursMinutes);
    dc.textOut(496, 17, secondsText(csecond));
    if (utc_flag == 1) {
        dc.selectFont(tfont[5]);
        dc.setTransparent(true);
        dc.textOut(471, utcMarkY(tfont[2], tfont[5]), QStringLiteral("UTC"));
        dc.setTransparent(false);
    }
}

void DFrame::GetDateTime(int apply_offset) {
    const CalendarDate d = pf.clock().date();
    const TimeOfDay t = pf.clock().timeOfDay();
    Stamp s{d.year, d.month, d.day, t.hour, t.minute, t.second};
    if (apply_offset == 1) s = withUtcOffset(s, utc_hr, utc_min);
    if (s.minute != cminute) refresh = 1;  // a new minute: the whole field is redrawn
    cyear = s.year;
    cmonth = s.month;
    cday = s.day;
    chour = s.hour;
    cminute = s.minute;
    csecond = s.second;
}

void DFrame::DrawTemp(int update) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    dc.setTextColor(Black);
    dc.setBkColor(LtGray);
    if (update != 0) {
        dc.fillRect(44, 106, 96, 122, tbr[brush::Black]);
    } else {
        dc.fillRect(17, 104, 100, 126, tbr[brush::LtGray]);
        if (disp_temp == 0) {
            dc.textOut(17, 104, QStringLiteral("Norwind ZT640R"));
            return;
        }
        dc.textOut(17, 102, QStringLiteral("Heat"));
        dc.textOut(17, 114, QStringLiteral("Sink"));
        Display3D(42, 104, 98, 124);
    }
    dc.setTextColor(LtGreen);
    dc.setBkColor(Black);
    dc.textOut(48, 108, temperatureText(heat_sink, disp_temp));
}

void DFrame::DrawSpecProc(int phase) {
    drawIndicator(*this, spec_proc == 1, phase, 145, QStringLiteral(" SP "), 7);
}

void DFrame::DrawConstTune(int phase) {
    drawIndicator(*this, const_tune == 1, phase, 159, QStringLiteral(" CT "), 8);
}

void DFrame::DrawNoiseRed(int phase) {
    drawIndicator(*this, noise_red == 1 && mode != AM && mode != FM, phase, 173, QStringLiteral(" NR "), 8);
}

void DFrame::UpdateConstTune(int on) {
    if (lockit == 1) return;
    if (on == 1 && (scan > 0 || transmitting())) return;
    if (on == 0) {
        sendOrNotify(*this, 'x', 0);
        // The full second always passes; meanwhile the telemetry is read so that the end of
        // the transmission is seen.
        for (int i = 0; i < 4; ++i) {
            waitQuarterSecond(*this);
            if (Rx_Tx == 1) EvTimer(timer_id::Telemetry);
        }
    }
    RestoreDisp();
    Send_cmd('v', on + 5);  // never acknowledged
    const_tune = on;
    DrawConstTune(0);
    if (on == 1) {
        pre_ct_bpf = bpf;
        // A plain carrier: flat equaliser, no processing, USB. The panel's own values stay.
        sendOrNotify(*this, 'E', 0);
        sendOrNotify(*this, 'P', 0);
        sendOrNotify(*this, 'M', USB);
        CmSidetone();
        waitQuarterSecond(*this);
        sendOrNotify(*this, 'x', 1);
    } else {
        sendOrNotify(*this, 'E', offset128(tx_eq));
        sendOrNotify(*this, 'P', spec_proc);
        restoreShownMode(*this);
        if (!filterFollowsMode(mode)) UpdateBPF(pre_ct_bpf);
    }
}

void DFrame::DrawTxIndicator(int on) {
    // " ON THE AIR " under the transmit meter while transmitting; blanked in the panel grey.
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    if (on != 0) {
        dc.setTextColor(LtGreen);
        dc.setBkColor(Black);
        dc.textOut(455, 292, QStringLiteral(" ON THE AIR "));
    } else {
        dc.setTextColor(LtGray);
        dc.setBkColor(LtGray);
        dc.textOut(455, 292, QString(24, QLatin1Char(' ')));
    }
}
