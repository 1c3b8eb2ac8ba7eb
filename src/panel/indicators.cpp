// Date and time, heat-sink temperature, the SP/CT/NR indicators and the key legend.
#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/date_time.h"
#include "panel/draw_context.h"

void DFrame::DrawDateTime() { GetDateTime(utc_flag); }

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
void DFrame::DrawTemp(int) {}
void DFrame::DrawSpecProc(int) {}
void DFrame::DrawConstTune(int) {}
void DFrame::DrawNoiseRed(int) {}
void DFrame::UpdateConstTune(int) {}
void DFrame::DrawKeyLegend() {}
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
