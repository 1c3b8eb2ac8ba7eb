// The mouse on the panel: what a press means at each point, the drags of the bars and the held
// digits, and what the release ends and records.
#include <QWidget>

#include "core/dframe.h"
#include "core/rules/hit_test.h"

namespace {
constexpr int kFuncKeyRows = 16;

int barParam(const DFrame& d, int bar) {
    return bar == click::UpperBar ? d.pot_0 : d.pot_1;
}

const HitRect& trackOf(int bar) {
    return regionRect(bar == click::UpperBar ? PanelRegion::UpperTrack : PanelRegion::LowerTrack);
}

// The pointer is put on the press point so that later moves are measured from it.
void holdAt(DFrame& d, QPoint p) {
    d.moveMousePointer(p.x(), p.y());
    d.cursor_x = p.x();
    d.cursor_y = p.y();
}

void accept(DFrame& d, QPoint p) {
    d.cursor_x = p.x();
    d.cursor_y = p.y();
}

void putPointerBack(DFrame& d) {
    d.moveMousePointer(d.cursor_x, d.cursor_y);
}

// A press inside a shown channel or function-key table picks a row; true when it was inside.
bool tablePress(DFrame& d, QPoint p) {
    if (!kTableWell.contains(p.x(), p.y())) {
        d.RestoreDisp();
        d.SetListen();
        return false;
    }
    const int row = tableRowAt(p.y());
    if (row < 0) return true;  // the title rows
    if (d.fClick == click::Channels) {
        int ch = d.scroll_top + row;
        if (ch >= kChannels) ch -= kChannels;
        d.channel = ch;
        if (d.rit != 0) {
            d.ZeroParm(32);
            d.DrawFreqA(0, 0);
        }
        d.SetChannel();
    } else {
        int slot = d.scroll_top + row;
        if (slot >= kFuncKeyRows) slot -= kFuncKeyRows;
        d.RecallFuncKey(slot);
    }
    d.RestoreDisp();
    d.listen = 2;
    d.DrawFreqA(0, 2);
    d.save_it = 1;
    d.dfreq = d.freq_a;
    if (d.Send_frq('R', d.dfreq) != 1) d.Notify('R');
    return true;
}

int drawFreq(DFrame& d, bool transmit, int val) {
    return transmit ? d.DrawFreqB(val, 0) : d.DrawFreqA(val, 0);
}

void digitPress(DFrame& d, QPoint p, bool transmit) {
    const int before = d.digit;
    // While the press repeats the digit stays the one first pressed.
    if (d.up_dn != 1) d.digit = digitAt(p.x());

    const int focused = transmit ? 4 : 3;
    if (d.fClick != focused) {
        // A first press only gives the display the tuning focus and picks the digit.
        d.fClick = focused;
        d.SetListen();
        d.DrawFreqA(0, 0);
        d.DrawFreqB(0, 0);
        return;
    }
    if (d.digit != before) {
        // The cursor moves on the display being listened to.
        if (d.listen == 3)
            d.DrawFreqB(0, 0);
        else
            d.DrawFreqA(0, 0);
        return;
    }
    if (!inDigitColumn(p.x(), d.digit)) return;
    const int letter = transmit ? 'T' : 'R';
    if (d.CommandInhibit(letter)) return;

    const bool down = stepsDown(p.y(), transmit);
    if (d.fDrag == drag::None) {
        accept(d, p);
        d.fDrag = down ? drag::DigitDown : drag::DigitUp;
    }
    if (drawFreq(d, transmit, down ? -d.digit : d.digit) == 0) {
        d.Notify(letter);
        d.fDrag = drag::None;
        return;
    }
    // Holding a low digit speeds the tuning up (the one-second timer raises the step).
    if (d.tuning_step == 0 && (d.digit == 1 || d.digit == 2)) d.tuning_step = 1;
    d.save_it = 1;
    if (d.up_dn == 0) {
        d.up_dn = 1;
        d.mpt = {p.x(), p.y()};
        d.freq_rate = 250;
        d.SetTimer(timer_id::AutoRepeat, 250);
    }
}

void volumePress(DFrame& d, QPoint p) {
    d.vol_mute = 0;
    d.rpt = {p.x(), p.y()};
    if (d.CommandInhibit('V')) return;
    holdAt(d, p);
    d.last_fClick = d.fClick;
    d.fClick = click::Volume;
    d.fDrag = drag::Volume;
    d.captureMouse();
    if (d.DrawVol(p.y(), 1, 0) != 1) {
        d.Notify('V');
        d.fDrag = drag::None;
        d.releaseMouseCapture();
        d.DrawVol(0, 0, 0);
    } else {
        d.save_it = 1;
    }
}

void bandBarPress(DFrame& d, QPoint p) {
    d.rpt = {p.x(), p.y()};
    if (d.CommandInhibit('R')) return;
    // The band bar tunes the receive frequency, which takes the tuning focus.
    if (d.fClick == click::FreqB) {
        d.fClick = click::FreqA;
        d.SelectFreq();
        d.SetListen();
    }
    holdAt(d, p);
    d.last_fClick = d.fClick;
    d.fClick = click::BandBar;
    d.fDrag = drag::BandBar;
    d.captureMouse();
    if (d.DrawBandPot(p.x(), 0) != 1) {
        // A refused band step ends the drag without a message.
        d.fDrag = drag::None;
        d.releaseMouseCapture();
        d.DrawBandPot(0, 0);
    } else {
        d.save_it = 1;
    }
}

void barPress(DFrame& d, int bar, QPoint p) {
    d.rpt = {p.x(), p.y()};
    const int param = barParam(d, bar);
    const int cmd = d.ParmToCmd(param);
    if (d.CommandInhibit(cmd)) return;
    // Letter 'o' carries either the notch depth or the noise-reduction level, never both.
    if (param == 34 && (d.noise_red == 1 || d.auto_notch == 0)) {
        d.Notify(53);
        return;
    }
    if (param == 29 && d.noise_red == 0 && d.auto_notch == 1) {
        d.Notify(54);
        return;
    }
    if (param == 32 && d.fClick == click::FreqB) {  // the RIT belongs to the receive frequency
        d.fClick = click::FreqA;
        d.SelectFreq();
        d.SetListen();
    }
    holdAt(d, p);
    d.last_fClick = d.fClick;
    d.fClick = bar;
    d.ClearSelect();
    d.select = bar - 3;
    d.fDrag = bar;
    d.captureMouse();
    if (d.DrawPot(bar, p.x(), 1, 2) == 0) {
        d.Notify(cmd);
        d.fDrag = drag::None;
        d.releaseMouseCapture();
        d.DrawPot(bar, 0, 0, 2);
    } else {
        d.save_it = 1;
    }
}

void volumeMinPress(DFrame& d) {
    d.vol_mute = 0;
    if (d.CommandInhibit('V') || d.volume == 0) return;
    if (d.DrawVol(-d.volume, 0, 0) != 1)
        d.Notify('V');
    else
        d.save_it = 1;
    d.DrawVol(0, 0, 0);
}

void resetLabelPress(DFrame& d, const ResetLabel& l) {
    if (d.CommandInhibit(l.letter)) return;
    d.ZeroParm(l.param);
    if (l.param != 28) d.DrawDispVal(l.param, 1);
    if (l.param == 32) {
        d.DrawFreqA(0, 0);
        if (d.fClick == click::FreqB) {
            d.fClick = click::FreqA;
            d.SelectFreq();
            d.SetListen();
        }
    }
    d.save_it = 1;
}

void modePress(DFrame& d, QPoint p) {
    d.fClick = click::Mode;
    d.SelectFreq();
    d.ClearSelect();
    d.select = keyfocus::Mode;
    // The button's right half steps to the next mode, its left half back.
    d.UpdateMode(p.x() > 70 ? 0 : -1);
    d.save_it = 1;
}

void vfoPress(DFrame& d) {
    d.fClick = click::Vfo;
    d.SelectFreq();
    d.ClearSelect();
    d.select = keyfocus::Vfo;
    d.UpdateVFO(1);
    d.save_it = 1;
}

void clockPress(DFrame& d) {
    d.refresh = 1;
    d.utc_flag = 1 - d.utc_flag;
    d.DrawDateTime();
}

void tunePress(DFrame& d) {
    d.last_fClick = d.fClick;
    d.fClick = click::Tune;
    d.ClearSelect();
    d.select = keyfocus::Tune;
    d.DrawTune(1, 2);
    d.UpdateAntTun(2);
    d.save_it = 1;
}

void resetPress(DFrame& d) {
    d.fClick = click::Reset;
    d.SelectFreq();
    d.ClearSelect();
    d.select = keyfocus::Reset;
    d.UpdateRadio();
    d.save_it = 1;
}

void rxScalePress(DFrame& d) {
    switch (d.meter_rx) {
        case rx_meter::SUnits:
            d.CmMetRxVolts();
            break;
        case rx_meter::Volts:
            d.CmMetRxDBm();
            break;
        default:
            d.CmMetRxSUnits();
            break;
    }
}

void txScalePress(DFrame& d, QPoint p) {
    if (onLeftTxScale(p.x())) {
        if (d.meter_tx & tx_meter::Alc)
            d.CmMetTxFwdPwr();
        else
            d.CmMetTxALC();
    } else if (d.meter_tx & tx_meter::RefPower) {
        d.CmMetTxVSWR();
    } else {
        d.CmMetTxRefPwr();
    }
}

int nextCwOffset(int hz) {
    if (hz == 800) return 300;
    if (hz >= 300 && hz < 800 && hz % 100 == 0) return hz + 100;
    return 0;  // not one of the six offsets: the click does nothing
}
}  // namespace

void DFrame::EvLButtonDown(unsigned, QPoint point) {
    if (lockit == 1) return;
    save_it = 0;
    // Presses and their repeats cannot queue more than two steps before the radio reports back.
    if (++g.cmd_cnt > 2) return;
    if (freq_type != 0) ClearFreqType();
    if (click::tableShown(fClick) && tablePress(*this, point)) return;

    const PanelHit hit = panelHitAt(point.x(), point.y(), {select, pot_0, pot_1});
    switch (hit.region) {
        case PanelRegion::None:
            return;
        case PanelRegion::RxDisplay:
            return digitPress(*this, point, false);
        case PanelRegion::TxDisplay:
            return digitPress(*this, point, true);
        case PanelRegion::VolumeBar:
            return volumePress(*this, point);
        case PanelRegion::ModeButton:
            return modePress(*this, point);
        case PanelRegion::VfoButton:
            return vfoPress(*this);
        case PanelRegion::EqualButton:
            UpdateEqual();
            save_it = 1;
            return;
        case PanelRegion::BandBar:
            return bandBarPress(*this, point);
        case PanelRegion::UpperTrack:
            return barPress(*this, click::UpperBar, point);
        case PanelRegion::LowerTrack:
            return barPress(*this, click::LowerBar, point);
        case PanelRegion::VolumeMin:
            return volumeMinPress(*this);
        case PanelRegion::ResetLabel:
            return resetLabelPress(*this, *hit.label);
        case PanelRegion::DateTime:
            return clockPress(*this);
        case PanelRegion::TuneButton:
            return tunePress(*this);
        case PanelRegion::ResetButton:
            return resetPress(*this);
        case PanelRegion::Settings:
            return FindParmClick(point);
        case PanelRegion::RxMeterScale:
            return rxScalePress(*this);
        case PanelRegion::TxMeterScale:
            return txScalePress(*this, point);
    }
}

void DFrame::FindParmClick(QPoint point) {
    switch (settingsCellAt(point.x(), point.y())) {
        case SettingsCell::None:
            return;
        case SettingsCell::Bpf:
            return popupMenu("Filters>BPF", 130, 10);
        case SettingsCell::IfShift:
            return CmFilIFShift();
        case SettingsCell::Notch:
            if (auto_notch == 0)
                UpdateAutoNotch();
            else
                UpdateManNotch();
            return;
        case SettingsCell::PowerOut:
            return CmTxPwrout();
        case SettingsCell::AntPort: {
            int next = ant_override + 1;
            if (next == 5) next = 1;
            // Port 4 is the table's own choice.
            if (next == 4)
                CmAntPortAuto();
            else
                SetAntPort(next);
            return;
        }
        case SettingsCell::AntTuner:
            return UpdateAntTun(1 - ant_tun);
        case SettingsCell::Agc:
            return CmRxAGC();
        case SettingsCell::TxEq:
            return CmTxEq();
        case SettingsCell::Attenuator:
            return UpdateAtt(1 - att);
        case SettingsCell::PreAmp:
            return UpdatePreAmp(1 - pre_amp);
        case SettingsCell::SquelchType:
            return UpdateSquelch(squelch == 0 ? 1 : 0, 1);
        case SettingsCell::CwOffset:
            if (const int next = nextCwOffset(cw_off)) UpdateCWOff(next);
            return;
        case SettingsCell::Rit:
            return CmRxRIT();
    }
}

void DFrame::EvMouseMove(unsigned, QPoint point) {
    forever = 0;  // any mouse movement ends the knob loop
    const int x = point.x(), y = point.y();
    switch (fDrag) {
        case drag::Volume:
            if (lockit == 1 || CommandInhibit('V')) return;
            if (!regionRect(PanelRegion::VolumeBar).contains(x, y)) return putPointerBack(*this);
            accept(*this, point);
            if (DrawVol(y, 1, 0) != 1) {
                Notify('V');
                fDrag = drag::None;
                releaseMouseCapture();
                DrawVol(0, 0, 0);
            }
            return;
        case drag::DigitUp:
        case drag::DigitDown:
            if (!nearHeldPoint(x, y, cursor_x, cursor_y)) putPointerBack(*this);
            return;
        case drag::BandBar:
            if (lockit == 1 || CommandInhibit('R')) return;
            if (!regionRect(PanelRegion::BandBar).contains(x, y)) return putPointerBack(*this);
            accept(*this, point);
            if (DrawBandPot(x, 0) != 1) {
                fDrag = drag::None;
                releaseMouseCapture();
                DrawBandPot(0, 0);
            }
            return;
        case drag::UpperBar:
        case drag::LowerBar: {
            const int bar = fDrag;
            const int cmd = ParmToCmd(barParam(*this, bar));
            if (lockit == 1 || CommandInhibit(cmd)) return;
            if (!trackOf(bar).contains(x, y)) return putPointerBack(*this);
            accept(*this, point);
            if (DrawPot(bar, x, 1, 0) == 0) {
                Notify(cmd);
                fDrag = drag::None;
                releaseMouseCapture();
                DrawPot(bar, 0, 0, 0);
            }
            return;
        }
        default:
            return;
    }
}

void DFrame::EvLButtonUp(unsigned, QPoint) {
    // Consumed, so that a release replayed after a Retry does not record the press twice.
    if (save_it == 1) {
        save_it = 0;
        SaveHist();
    }
    tuning_step = 0;
    tuning_max = 0;
    switch (fClick) {
        case click::Vfo:
            DrawVFO(0, 0);
            break;
        case click::Mode:
            DrawMode(0, 0);
            break;
        case click::Reset:
            DrawReset(0, 0);
            break;
        case click::Equal:
            DrawEqual(0, 0);
            break;
        case click::Tune:
            DrawTune(0, 0);
            fClick = last_fClick;
            break;
        case click::Volume:
        case click::UpperBar:
        case click::LowerBar:
        case click::BandBar:
            fClick = last_fClick;
            break;
        default:
            if (up_dn == 1) KillTimer(timer_id::AutoRepeat);
            up_dn = 0;
            break;
    }
    switch (fDrag) {
        case drag::Volume:
            releaseMouseCapture();
            DrawVol(0, 0, 0);
            break;
        case drag::BandBar:
            releaseMouseCapture();
            DrawBandPot(0, 0);
            break;
        case drag::UpperBar:
        case drag::LowerBar:
            releaseMouseCapture();
            DrawPot(fDrag, 0, 0, 2);
            break;
        default:
            break;
    }
    fDrag = drag::None;
}

void DFrame::replayMouseUp() {
    EvLButtonUp(0, QPoint(rpt.x, rpt.y));
}

void DFrame::replayMousePress() {
    // A repeat that the step counter turns away must not lose the record of the steps taken.
    const int stepped = save_it;
    EvLButtonDown(0, QPoint(mpt.x, mpt.y));
    if (stepped == 1) save_it = 1;
}

void DFrame::captureMouse() {
    if (QWidget* view = centralWidget()) view->grabMouse();
}

void DFrame::releaseMouseCapture() {
    if (QWidget* view = centralWidget(); view && QWidget::mouseGrabber() == view) view->releaseMouse();
}

void DFrame::releaseMouseCaptureIfNoDrag() {
    if (fDrag == drag::None) releaseMouseCapture();
}
