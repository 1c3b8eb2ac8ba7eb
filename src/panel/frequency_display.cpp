// The receive and transmit frequency displays: digit steps, the digit cursor, the Rx/Tx
// labels, the typed entry and the 5x indicator.
#include <cstdio>
#include <cstring>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/fonts.h"
#include "panel/rules/frequency_steps.h"

namespace {
// Where each display lies: its well and the row of its digits.
struct Display {
    bool receive;
    int top() const { return receive ? 145 : 215; }
    int textY() const { return receive ? 150 : 220; }
    int letter() const { return receive ? 'R' : 'T'; }
};
constexpr Display kReceive{true}, kTransmit{false};

i32 historyFrequency(const DFrame& f, const Display& d) {
    if (f.hist_cur < 0 || f.hist_cur >= kHistEntries) return d.receive ? f.freq_a : f.freq_b;
    return f.fhist[f.hist_cur][d.receive ? 0 : 1];
}

enum class Stepped { Unchanged, Sent, Refused };

// One digit step (or the copy of the other frequency for select 3), sent and, when the radio
// takes it, stored on both sides in simplex and in the band memory.
Stepped stepDisplay(DFrame& f, const Display& d, int val, int select) {
    f.pauseOrStopScan();
    i32& freq = d.receive ? f.freq_a : f.freq_b;
    if (select == 3) {
        f.dfreq = clampToTunable(d.receive ? f.freq_b : f.freq_a);
    } else {
        Keyboard& kb = f.platform().keyboard();
        DigitStep s;
        s.freq = freq;
        s.val = val;
        s.round5 = !f.landing_step && roundToFive(kb.shiftDown(), kb.capsLockOn(), f.caps_lock_tune);
        s.tuning_step = f.landing_step ? 0 : f.tuning_step;
        s.tuning_max = f.tuning_max;
        s.history = historyFrequency(f, d);
        const StepOutcome o = stepFrequency(s);
        if (o.unchanged) return Stepped::Unchanged;
        if (o.takesMax) f.tuning_max = 1;
        f.dfreq = o.freq;
    }
    if (f.Send_frq(d.letter(), f.dfreq) != 1) return Stepped::Refused;

    freq = static_cast<i32>(f.dfreq);
    if (d.receive) {
        f.globals().bs_center_freq = f.freq_a;
        if (f.vfo == vfo::Simplex) {
            f.freq_b = f.freq_a;
            f.DrawFreqB(0, 0);
        }
    } else if (f.vfo == vfo::Simplex) {
        f.freq_a = f.freq_b;
        f.globals().bs_center_freq = f.freq_a;
        f.DrawFreqA(0, 0);
    }
    f.SaveBand();
    return Stepped::Sent;
}

void drawWell(DFrame& f, DrawContext& dc, const Display& d, bool whole) {
    if (whole)
        f.Display3D(145, d.top(), 300, d.top() + 40);
    else
        dc.fillRect(147, d.top() + 2, 298, d.top() + 38, f.tbr[brush::Black]);
}

QString glyph(char c) {
    return QString(QLatin1Char(c));
}

void drawCursor(DFrame& f, DrawContext& dc, const Display& d, long long shown) {
    const int x = 145 + cursorOffset(f.digit);
    const int y = d.textY();
    if (f.tune_color > 1) {
        // Reverse video: the digit's whole cell in the cursor colour, the digit in black.
        const QColor cell = f.tune_color == 2 ? LtGreen : LtYellow;
        dc.fillRect(x, y - 2, x + 14, y + 33, cell);
        dc.setBkColor(cell);
        dc.setTextColor(Black);
    } else {
        dc.setBkColor(Black);
        dc.setTextColor(LtGreen);
    }
    dc.selectFont(f.tfont[0]);
    dc.textOut(x, y, glyph(static_cast<char>('0' + digitOf(shown, f.digit))));

    dc.setTransparent(true);
    dc.selectFont(f.tfont[4]);
    dc.textOut(x + 3, y - 7, QStringLiteral("+"));
    dc.textOut(x + 4, y - 7, QStringLiteral("+"));
    dc.textOut(x + 5, y + 21, QStringLiteral("-"));
    dc.textOut(x + 5, y + 22, QStringLiteral("-"));
    dc.setTransparent(false);
}

void drawDisplay(DFrame& f, const Display& d, bool wholeWell) {
    const AppGlobals& g = f.globals();
    const long long shown = d.receive ? shownReceive(f.freq_a, f.rit, g.trans_on_off, g.trans_offset)
                                      : shownTransmit(f.freq_b, g.trans_on_off, g.trans_offset);
    const std::string text = frequencyText(shown);
    std::snprintf(f.s_freq, sizeof f.s_freq, "%s", text.c_str());

    DrawContext dc(f);
    drawWell(f, dc, d, wholeWell);
    dc.selectFont(f.tfont[0]);
    dc.setTextColor(LtGreen);
    dc.setBkColor(Black);
    // Each glyph in its own column, so the digits stand where the cursor and the mouse
    // expect them whatever the face's separator widths.
    for (int pos = 0; pos < 11; ++pos)
        if (text[pos] != ' ') dc.textOut(frequencyColumn(pos), d.textY(), glyph(text[pos]));

    const bool focused = d.receive ? f.fClick != click::FreqB : f.fClick == click::FreqB;
    if (focused) drawCursor(f, dc, d, shown);
}

void drawLabels(DFrame& f) {
    DrawContext dc(f);
    dc.selectFont(f.tfont[3]);
    const bool transmitActive = f.Rx_Tx != 0 || f.fClick == click::FreqB;
    auto style = [&dc](bool active) {
        dc.setTextColor(active ? White : Black);
        dc.setBkColor(active ? LtBlue : LtGray);
    };
    style(!transmitActive);
    dc.textOut(122, 157, QStringLiteral(" Rx "));
    style(transmitActive);
    dc.textOut(122, 227, QStringLiteral(" Tx "));
}

// Steps when asked, then redraws; `drawn` is false when a step of a digit beyond the number
// changed nothing and nothing was drawn.
int drawFrequency(DFrame& f, const Display& d, int val, int select, bool& drawn) {
    drawn = false;
    int result = 0;
    if (val != 0 || select == 3) {
        switch (stepDisplay(f, d, val, select)) {
            case Stepped::Unchanged:
                return 1;
            case Stepped::Sent:
                result = 1;
                break;
            case Stepped::Refused:
                break;
        }
    }
    if (!d.receive && select == 1) f.freq_b = f.freq_a;
    drawDisplay(f, d, val == 0);
    drawn = true;
    return result;
}

void drawTyped(DFrame& f, const Display& d, bool wholeWell) {
    DrawContext dc(f);
    drawWell(f, dc, d, wholeWell);
    dc.selectFont(f.tfont[0]);
    dc.setTextColor(LtGreen);
    dc.setBkColor(Black);
    const int n = static_cast<int>(std::strlen(f.freq_type_buf));
    const int x = 290 - 14 * n;
    for (int i = 0; i < n; ++i) dc.textOut(x + 14 * i, d.textY(), glyph(f.freq_type_buf[i]));
}
}  // namespace

int DFrame::DrawFreqA(int val, int select) {
    if (select == 2) {
        drawLabels(*this);
        return 1;
    }
    if (select == 1) {
        DrawContext dc(*this);
        dc.selectFont(tfont[3]);
        dc.setTextColor(Black);
        dc.setBkColor(LtGray);
        dc.textOut(170, 105, QStringLiteral(" Frequency  (kHz) "));
    }
    bool drawn = false;
    const int result = drawFrequency(*this, kReceive, val, select, drawn);
    // The band bar's knob follows the receive frequency.
    if (drawn) DrawBandPot(0, 0);
    return result;
}

int DFrame::DrawFreqB(int val, int select) {
    bool drawn = false;
    return drawFrequency(*this, kTransmit, val, select, drawn);
}

void DFrame::DrawFreqType(int val) {
    const bool whole = val != 0;
    if (vfo == vfo::Simplex) {
        drawTyped(*this, kReceive, whole);
        drawTyped(*this, kTransmit, whole);
    } else {
        drawTyped(*this, listen == 3 ? kTransmit : kReceive, whole);
    }
}

void DFrame::ClearFreqType() {
    freq_type = 0;
    freq_type_dec = 0;
    freq_type_buf[0] = '\0';
    if (vfo == vfo::Simplex) {
        DrawFreqA(0, 0);
        DrawFreqB(0, 0);
    } else if (listen == 3) {
        DrawFreqB(0, 0);
    } else {
        DrawFreqA(0, 0);
    }
}

bool DFrame::draw5xMark(int val) {
    Keyboard& kb = pf.keyboard();
    const bool on = (kb.capsLockOn() && caps_lock_tune == 1) || (kb.shiftDown() && val == 0);
    DrawContext dc(*this);
    const QString text = on ? QStringLiteral("5x") : QStringLiteral("     ");
    // Left of the volume scale's ticks at 316.
    dc.selectFont(fittedFont(tfont[3], text, 15));
    dc.setTextColor(LtBlue);
    dc.setBkColor(LtGray);
    dc.textOut(301, 156, text);
    return on;
}

void DFrame::Draw5xTune(int val) {
    // Round-to-5 steps land on the dial's marks: an offset receiver would miss them.
    if (draw5xMark(val) && rit != 0) ZeroParm(32);
}
