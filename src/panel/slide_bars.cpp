// The two general slide bars, the volume bar and the band bar; drawn and set with the bars.
#include <algorithm>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/fonts.h"
#include "panel/slide_bar_params.h"

namespace {
// The two bars differ only in the height of their track.
int trackTop(int pot) {
    return pot == 6 ? 276 : 316;
}
}  // namespace

int DFrame::DrawPot(int pot, int pt_x, int mouse, int select) {
    const int id = pot == 6 ? pot_0 : pot_1;
    const SlideBarParam* prm = slideBarParam(id);
    if (!prm) return 0;
    const int T = trackTop(pot);
    const int B = T + 14;

    if (select != 0) {
        DrawContext dc(*this);
        dc.selectFont(tfont[5]);
        dc.setTextColor(Black);
        dc.setBkColor(LtGray);
        if (select < 3) {
            dc.fillRect(21, B + 1, 370, B + 17, tbr[brush::LtGray]);
            // The notch bar's left end doubles as its off switch.
            dc.textOut(11, T + 1, id == 3 ? QStringLiteral(" Off") : QStringLiteral("       "));
            for (const BarText& l : prm->labels) dc.textOut(l.x, B + 4, QString::fromLatin1(l.text));
        }
        const TitleStyle style = titleStyle(barGreyed(*prm, *this), select);
        const TitleStyle plain = plainTitleStyle();
        for (const TitleRun& r : titleRuns(*prm, mode)) {
            const TitleStyle& s = r.focused ? style : plain;
            dc.setTextColor(s.text);
            dc.setBkColor(s.background);
            dc.textOut(r.x, B + 4, r.text);
        }
        if (select > 2) return 1;

        dc.setTextColor(Black);
        dc.setTransparent(true);
        for (const int x : tickPositions(prm->ticks)) dc.textOut(x, B - 1, QStringLiteral("'"));
        dc.setTransparent(false);
    }
    {
        DrawContext dc(*this);
        dc.selectPen(tpnDark);
        dc.rectangle(37, T + 2, 348, B - 2, tbr[brush::Black]);
    }

    int RadioSetting::*member = barMember(*prm, mode);
    int result = 0;
    bool fromMouse = false;
    if (mouse != 0 || pt_x != 0) {
        const bool isStep = mouse == 0;
        const int step = platform().keyboard().shiftDown() ? pt_x * 5 : pt_x;
        const int v =
            isStep ? valueAfterStep(*prm, this->*member, step, mode) : valueFromMouse(*prm, pt_x, mode);
        switch (barAction(*prm, *this, isStep)) {
            case StepAction::Drop:
                result = 1;
                break;
            case StepAction::StoreOnly:
                this->*member = v;
                result = 1;
                break;
            case StepAction::Send: {
                result =
                    prm->sent == Sent::Rit ? SendRIT(v) : Send_cmd(prm->letter, sentValue(*prm, v, *this));
                if (result != 1) break;  // the knob goes back to the stored value
                this->*member = v;
                const FollowUp& f = prm->follow;
                if (f.clearsAutoNotch && !isStep) auto_notch = 0;
                if (f.dispVal != 0) DrawDispVal(f.dispVal, 1);
                if (f.powerChecks) {
                    if (tempFaultCleared(fault, pwr_out)) {
                        fault = 0;
                        DrawFault(2);
                    }
                    if (meter_tx & tx_meter::FwdPower) DrawFwdPwr();
                }
                if (f.squelchArrow) DrawSquelch(1);
                if (f.freqA) DrawFreqA(0, 0);
                break;
            }
        }
        // While dragging, an accepted value puts the knob's centre under the mouse.
        fromMouse = result == 1 && !isStep;
    } else {
        Display3D(kBarLeft, T, kBarRight, B);
        DrawDispVal(id, select == 2 ? 1 : 0);
        if (prm->follow.squelchArrow) DrawSquelch(1);
    }
    const int p =
        fromMouse ? std::clamp(pt_x - kKnobWidth / 2, kKnobMin, kKnobMax) : knobLeft(*prm, this->*member);

    DrawContext dc(*this);
    dc.selectPen(tpnDark);
    dc.rectangle(p + 2, T + 2, p + 18, B - 2,
                 mouse != 0 || pt_x != 0 ? tbr[brush::Moving] : tbr[brush::LtMagenta]);
    dc.selectPen(tpnShade);
    dc.polyline({{p + 2, B - 3}, {p + 17, B - 3}, {p + 17, T + 2}});
    dc.selectPen(tpnLight);
    dc.polyline({{p + 2, B - 3}, {p + 2, T + 2}, {p + 18, T + 2}});
    return result;
}

int DFrame::DrawVol(int pt_y, int mouse, int select) {
    const bool moving = mouse != 0 || pt_y != 0;
    {
        DrawContext dc(*this);
        if (select == 1) {
            dc.setBkColor(LtGray);
            dc.setTextColor(Black);
            dc.selectFont(tfont[3]);
            dc.textOut(312, 105, QStringLiteral("Volume"));
            dc.selectFont(tfont[5]);
            dc.textOut(327, 256, QStringLiteral("Min"));
            dc.setTransparent(true);
            for (int i = 1; i <= 9; ++i) dc.textOut(316, 118 + 13 * i, QStringLiteral("-"));
            dc.textOut(316, 121, QStringLiteral("-"));
            dc.textOut(316, 246, QStringLiteral("-"));
            dc.setTransparent(false);
        }
        if (moving) dc.fillRect(322, 127, 348, 253, tbr[brush::Black]);
    }
    if (!moving) Display3D(320, 125, 350, 255);

    if (vol_mute == 1) {
        DrawContext dc(*this);
        dc.selectFont(tfont[1]);
        dc.setTextColor(LtGreen);
        dc.setTransparent(true);
        dc.textOut(328, 140, QStringLiteral("M"));
        dc.textOut(329, 165, QStringLiteral("U"));
        dc.textOut(329, 190, QStringLiteral("T"));
        dc.textOut(329, 215, QStringLiteral("E"));
        dc.setTransparent(false);
        return 1;
    }

    // The knob's bottom edge travels 116 pixels, from 255 (silent) up to 139.
    const auto bottomFor = [](int vol) { return static_cast<int>(255 - vol / 255.0 * 116); };
    int result = 0;
    int y = bottomFor(volume);
    if (mouse != 0) {
        const int v = std::clamp(static_cast<int>((248 - pt_y) / 116.0 * 255), 0, 255);
        result = Send_cmd('V', v);
        if (result == 1) {
            volume = v;
            y = pt_y + 7;
        }
    } else if (pt_y != 0) {
        const int v = std::clamp(volume + pt_y, 0, 255);
        result = Send_cmd('V', v);
        if (result == 1) volume = v;
        y = bottomFor(volume);
    }
    y = std::clamp(y, 139, 255);
    const int t = y - 14;

    DrawContext dc(*this);
    dc.selectPen(tpnDark);
    dc.rectangle(322, t + 2, 348, y - 2, moving ? tbr[brush::Moving] : tbr[brush::LtMagenta]);
    dc.selectPen(tpnShade);
    dc.polyline({{322, y - 2}, {347, y - 2}, {347, t + 2}});
    dc.polyline({{323, y - 3}, {346, y - 3}, {346, t + 2}});
    dc.selectPen(tpnLight);
    dc.polyline({{322, y - 3}, {322, t + 2}, {347, t + 2}});
    return result;
}

int DFrame::DrawBandPot(int pt_x, int select) {
    const int c = FindBand(freq_a);
    if (select == 1 || c != bp_band) {
        bp_band = c;
        SetBandPotRange();
        DrawContext dc(*this);
        dc.fillRect(129, 115, 165, 128, tbr[brush::LtGray]);
        // Up to the "Volume" title's cell at 312, not into it: the face's "V" reaches down
        // to the label's row there, and the title is drawn only by the full repaint.
        dc.fillRect(278, 115, 312, 128, tbr[brush::LtGray]);
        dc.selectFont(tfont[5]);
        dc.setTextColor(Black);
        dc.setTransparent(true);
        if (globals().trans_on_off == 1) {
            // The transverter's band: the limits as the operator tunes them.
            // Six digits: the lower one up to the heading at 165, the upper one up to the
            // "Volume" title at 312.
            const long shift = globals().trans_offset / 1000;
            const QString lower = QString::asprintf("%ld", bp_lower + shift);
            const QString upper = QString::asprintf("%ld", bp_upper + shift);
            dc.selectFont(fittedFont(tfont[5], lower, 36));
            dc.textOut(129, 115, lower);
            dc.selectFont(fittedFont(tfont[5], upper, 34));
            dc.textOut(278, 115, upper);
        } else {
            dc.textOut(133, 115, QString::asprintf("%d", bp_lower));
            dc.textOut(282, 115, QString::asprintf("%d", bp_upper));
        }
        dc.setTransparent(false);
    }
    if (pt_x != 0) {
        DrawContext dc(*this);
        dc.fillRect(147, 130, 298, 138, tbr[brush::Black]);
    } else {
        Display3D(145, 128, 300, 140);
    }
    if (bp_band == 9 && pt_x == 0) return 1;

    const int span = bp_upper - bp_lower;  // kHz over 155 pixels
    int result = 0;
    if (pt_x != 0) {
        if (scan > 2) {
            PauseScan(1);
        } else if (scan == 1 || scan == 2) {
            StopScan();
        }
        // Within 5 % of either end the bar snaps to the end itself.
        int f = static_cast<int>(bp_lower + (pt_x - 145) / 155.0 * span + 0.9);
        if (f > bp_upper - 0.05 * span) {
            f = bp_upper;
        } else if (f < bp_lower + 0.05 * span) {
            f = bp_lower;
        }
        dfreq = f * 1000.0;
        result = Send_frq('R', dfreq);
        if (result == 1) {
            freq_a = static_cast<i32>(dfreq);
            DrawFreqA(0, 0);
            globals().bs_center_freq = freq_a;
            if (vfo == vfo::Simplex) {
                freq_b = freq_a;
                DrawFreqB(0, 0);
            }
            SaveBand();
        }
    }

    const int x = std::clamp(static_cast<int>((freq_a / 1000.0 - bp_lower) / span * 155 + 145 - 6), 145, 286);
    DrawContext dc(*this);
    dc.selectPen(tpnDark);
    dc.rectangle(x + 2, 130, x + 12, 138, pt_x != 0 ? tbr[brush::Moving] : tbr[brush::LtMagenta]);
    dc.selectPen(tpnShade);
    dc.polyline({{x + 3, 137}, {x + 11, 137}, {x + 11, 130}});
    dc.selectPen(tpnLight);
    dc.polyline({{x + 2, 137}, {x + 2, 130}, {x + 12, 130}});
    return result;
}
