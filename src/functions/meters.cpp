// The receive and transmit meters, the status field above them and the Meters menu. The
// scales and rules are in meter_scales; these methods draw them in order.
#include "core/dframe.h"
#include "functions/rules/meter_scales.h"
#include "panel/colours.h"
#include "panel/draw_context.h"

namespace {
// Repaints a bar incrementally from its last offset to d; `last` takes the new offset.
void drawBar(DrawContext& dc, const BarColumn& col, double d, int& last, bool fillToBottom,
             const QBrush& brush) {
    const BarStrip s = barStrip(d, last, fillToBottom);
    dc.rectangle(col.clearLeft, kBlankTop, col.clearRight, s.blankBottom, dc.frame().tbr[brush::Black]);
    if (s.fill) dc.fillRect(col.fillLeft, s.fillTop, col.fillRight, s.fillBottom, brush);
    last = s.last;
}

// The peak box, drawn after the bar on every update.
void drawPeak(DrawContext& dc, const BarColumn& col, double dp, const QBrush& brush) {
    const int top = barRow(dp);
    dc.rectangle(col.clearLeft, top, col.clearRight, top + kMarkerHeight, brush);
}

void drawTexts(DrawContext& dc, const std::vector<ScaleText>& texts) {
    for (const ScaleText& t : texts) dc.textOut(t.x, t.y, QString::fromLatin1(t.text));
}

// Off line, red "OFF LINE" over a grey shadow spans both meters; on line the strip between
// the meters, where the letters overhang, is cleared.
void drawOfflineOverlay(DrawContext& dc) {
    DFrame& f = dc.frame();
    if (f.tlm_lock != 0) {
        dc.fillRect(441, 100, 450, 280, f.tbr[brush::LtGray]);
        return;
    }
    dc.selectFont(f.tfont[0]);
    dc.setTransparent(true);
    dc.setTextColor(Gray);
    for (int x : {418, 417}) {
        dc.textOut(x, 122, QStringLiteral("O F F"));
        dc.textOut(x, 181, QStringLiteral("L I N E"));
    }
    dc.setTextColor(LtRed);
    for (int x : {416, 415}) {
        dc.textOut(x, 121, QStringLiteral("O F F"));
        dc.textOut(x, 180, QStringLiteral("L I N E"));
    }
    dc.setTransparent(false);
}

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
}  // namespace

void DFrame::DrawRxSignal(int flag) {
    dbm = clampDbm(dbm);
    stepPeak(peak_dbm, rx_cnt, dbm, rxHoldTime(agc), kPeakDbmReset, flag == 0);
    const double d = dbmOffset(dbm);
    const QBrush& peak = tlm_lock != 0 ? tbr[brush::LtGreen] : tbr[brush::LtGray];
    const MeterRedraw next{barStrip(d, last_rx, false), barRow(dbmOffset(peak_dbm)), peak.color().rgb()};
    // Most readings move the bar's top only under the peak box, or not at all: such a redraw
    // over the last one sets no pixel, and is left out while nothing else has been drawn over
    // it. (The blanking's outline is drawn with the pen, here of its colour.)
    if (rx_drawn_area.standing(surface()) && tpnDark.color() == tbr[brush::Black].color() &&
        redrawChangesNothing(rx_drawn, next)) {
        last_rx = next.strip.last;
        return;
    }
    DrawContext dc(*this);
    dc.recordIn(rx_drawn_area);
    rx_drawn = next;
    drawBar(dc, kRxBar, d, last_rx, false, tbr[brush::LtGreen]);
    drawPeak(dc, kRxBar, dbmOffset(peak_dbm), peak);
}

void DFrame::DrawTxSignal(int flag) {
    const bool reset = flag == 0;
    DrawContext dc(*this);

    const QBrush& leftPeak = tlm_lock != 0 ? tbr[brush::LtGreen] : tbr[brush::LtGray];
    if (meter_tx & tx_meter::Alc) {
        alc = clampAlc(alc);
        stepPeak(peak_alc, tx_cnt, alc, kTxHoldTime, kPeakAlcReset, reset);
        drawBar(dc, kTxLeftBar, alcOffset(alc), last_tx1, false, tbr[brush::LtGreen]);
        drawPeak(dc, kTxLeftBar, alcOffset(peak_alc), leftPeak);
    } else if (meter_tx & tx_meter::FwdPower) {
        fwd_pwr = clampFwdPwr(fwd_pwr);
        stepPeak(peak_fwd_pwr, tx_cnt, fwd_pwr, kTxHoldTime, kPeakFwdPwrReset, reset);
        drawBar(dc, kTxLeftBar, fwdPwrOffset(fwd_pwr), last_tx1, false, tbr[brush::LtGreen]);
        drawPeak(dc, kTxLeftBar, fwdPwrOffset(peak_fwd_pwr), leftPeak);
    }

    const QBrush& rightPeak = tlm_lock != 0 ? tbr[brush::LtRed] : tbr[brush::LtGray];
    if (meter_tx & tx_meter::RefPower) {
        ref_pwr = clampRefPwr(ref_pwr);
        stepPeak(peak_ref_pwr, tx_cnt, ref_pwr, kTxHoldTime, kPeakRefPwrReset, reset);
        drawBar(dc, kTxRightBar, refPwrOffset(ref_pwr), last_tx2, false, tbr[brush::LtRed]);
        drawPeak(dc, kTxRightBar, refPwrOffset(peak_ref_pwr), rightPeak);
    } else if (meter_tx & tx_meter::Swr) {
        if (vswr == 0) {
            // No reading (under 5 W out): an empty bar, the peak left as it is.
            dc.rectangle(kTxRightBar.clearLeft, kBlankTop, kTxRightBar.clearRight, kBarTop + 180,
                         tbr[brush::Black]);
        } else {
            vswr = clampVswr(vswr);
            stepPeak(peak_vswr, tx_cnt, vswr, kTxHoldTime, kPeakVswrReset, reset);
            drawBar(dc, kTxRightBar, vswrOffset(vswr), last_tx2, true, tbr[brush::LtRed]);
        }
        drawPeak(dc, kTxRightBar, vswrOffset(peak_vswr), rightPeak);
    }

    // The warning is written only when its state changes.
    const int w = vswrWarning(vswr);
    if (w == warn) return;
    warn = w;
    dc.selectFont(tfont[5]);
    if (w == 0) {
        dc.setTextColor(LtGray);
        dc.setBkColor(LtGray);
        dc.textOut(468, 53, blanks(14));
    } else {
        dc.setTextColor(Black);
        dc.setBkColor(w == 1 ? LtYellow : LtRed);
        dc.textOut(468, 53, QStringLiteral(" VSWR "));
    }
}

void DFrame::DrawRxMeter() {
    DrawContext dc(*this);
    dc.setBkColor(Black);
    dc.setTextColor(tlm_lock != 0 ? LtGreen : LtGray);
    dc.selectFont(tfont[5]);
    Display3D(362, 70, 440, 290);
    dc.setTransparent(true);
    drawTexts(dc, rxScale(meter_rx));
    dc.setTransparent(false);
    dc.selectFont(tfont[3]);
    dc.textOut(385, 75, QString::fromLatin1(rxTitle(meter_rx)));
    DrawSquelch(1);
    last_rx = 178;  // the whole bar is filled afresh
    DrawRxSignal(1);
    drawOfflineOverlay(dc);
}

void DFrame::DrawTxMeter() {
    DrawContext dc(*this);
    dc.setBkColor(Black);
    dc.selectFont(tfont[5]);
    Display3D(450, 70, 528, 290);
    dc.setTransparent(true);
    dc.setTextColor(tlm_lock != 0 ? LtGreen : LtGray);
    drawTexts(dc, txLeftScale(meter_tx));
    if (!(meter_tx & tx_meter::Alc) && (meter_tx & tx_meter::FwdPower)) DrawFwdPwr();
    dc.setTextColor(tlm_lock != 0 ? LtRed : LtGray);
    drawTexts(dc, txRightScale(meter_tx));
    dc.setTransparent(false);
    last_tx1 = last_tx2 = 180;  // both bars are filled afresh
    DrawTxSignal(meter_tx);
    drawOfflineOverlay(dc);
}

void DFrame::DrawFwdPwr() {
    DrawContext dc(*this);
    dc.setBkColor(Black);
    dc.setTextColor(tlm_lock != 0 ? LtGreen : LtGray);
    dc.selectFont(tfont[5]);
    for (int y : kFwdPwrLabelRows) dc.textOut(kFwdPwrLabelX, y, blanks(6));
    dc.setTransparent(true);
    for (const PowerLabel& l : fwdPwrLabels(pwr_out)) dc.textOut(l.x, l.y, QString::fromStdString(l.text));
    dc.setTransparent(false);
}

void DFrame::DrawSquelch(int flag) {
    if (flag != 0) {
        // A small filled triangle beside the receive bar, its tip at the threshold.
        DrawContext dc(*this);
        dc.rectangle(409, 94, 417, 282, tbr[brush::Black]);
        dc.selectPen(tlm_lock != 0 ? tpnArrow : tpnShade);
        const int y = squelchArrowY(squelch_level);
        for (int j : {0, -1, -2, -3, 1, 2, 3}) dc.polyline({{416, y}, {409, y + j}});
        return;
    }
    if (fault != 0) return;  // the fault text has the field
    // Every squelch byte redraws the field: the same state over its own drawing changes nothing.
    const int state = squelch_busy == 0 ? 1 : 2;
    if (squelch_drawn == state && squelch_drawn_area.standing(surface())) return;
    DrawContext dc(*this);
    dc.recordIn(squelch_drawn_area);
    squelch_drawn = state;
    dc.selectFont(tfont[5]);
    if (squelch_busy == 0) {
        dc.setTextColor(LtGray);
        dc.setBkColor(LtGray);
        dc.textOut(366, 53, blanks(24));
    } else {
        dc.setTextColor(Black);
        dc.setBkColor(LtGreen);
        dc.textOut(366, 53, QStringLiteral(" Squelch Busy "));
    }
}

void DFrame::DrawFault(int mode) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    dc.setTextColor(Black);
    dc.setBkColor(LtGray);
    dc.textOut(366, 53, blanks(24));
    if (mode == 2) {
        DrawSquelch(0);
        return;
    }
    const char* text = faultText(fault);
    if (text == nullptr) return;
    if (mode == 0) dc.setBkColor(LtRed);
    dc.textOut(366, 53, QString::fromLatin1(text));
}

void DFrame::CmMetRxSUnits() {
    if (freq_type != 0) ClearFreqType();
    meter_rx = rx_meter::SUnits;
    DrawRxMeter();
}

void DFrame::CmMetRxVolts() {
    if (freq_type != 0) ClearFreqType();
    meter_rx = rx_meter::Volts;
    DrawRxMeter();
}

void DFrame::CmMetRxDBm() {
    if (freq_type != 0) ClearFreqType();
    meter_rx = rx_meter::Dbm;
    DrawRxMeter();
}

void DFrame::CmMetTxALC() {
    if (freq_type != 0) ClearFreqType();
    meter_tx = (meter_tx & ~tx_meter::FwdPower) | tx_meter::Alc;
    DrawTxMeter();
}

void DFrame::CmMetTxFwdPwr() {
    if (freq_type != 0) ClearFreqType();
    meter_tx = (meter_tx & ~tx_meter::Alc) | tx_meter::FwdPower;
    DrawTxMeter();
}

void DFrame::CmMetTxRefPwr() {
    if (freq_type != 0) ClearFreqType();
    meter_tx = (meter_tx & ~tx_meter::Swr) | tx_meter::RefPower;
    DrawTxMeter();
}

void DFrame::CmMetTxVSWR() {
    if (freq_type != 0) ClearFreqType();
    meter_tx = (meter_tx & ~tx_meter::RefPower) | tx_meter::Swr;
    DrawTxMeter();
}
