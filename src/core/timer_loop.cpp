// The window timers: auto-repeat (1), telemetry (2), housekeeping (3), scan (4),
// calibration (5), blinking and deferred releases (6), the dialer's reconnection request (8).
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimerEvent>
#include <algorithm>
#include <numeric>
#include <vector>

#include "core/dframe.h"
#include "core/rules/telemetry.h"
#include "functions/rules/setting_bars.h"
#include "radio/rules/frames.h"

// The timers belong to a plain object, not to the main window: a window's timer event goes
// through QApplication's widget handling and the menu bar's event filter on the window, which
// at 20 ticks a second is a noticeable part of the panel's idle cost.
class WindowTimers : public QObject {
public:
    explicit WindowTimers(DFrame& frame) : QObject(&frame), d(frame) {
        setObjectName("windowTimers");
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { loopWaits(); });
    }
    struct Running {
        int qtId;
        int ms;
        unsigned start;  // which start this is: Qt hands a killed timer's id to the next one
    };
    std::map<int, Running> ids;  // the panel's timer ids (1 to 8) to Qt's, with their periods
    unsigned starts = 0;

protected:
    void timerEvent(QTimerEvent* event) override {
        int panelId = 0;
        unsigned start = 0;
        for (const auto& [id, timer] : ids) {
            if (timer.qtId == event->timerId()) {
                panelId = id;
                start = timer.start;
                break;
            }
        }
        if (panelId == 0) return;
        handlers.push_back({panelId, start});
        d.EvTimer(static_cast<unsigned>(panelId));
        handlers.pop_back();
    }

private:
    // Qt delivers no timer event while that timer's own handler runs, so a message box opened
    // by a handler would stop its timer for as long as it is open. An event loop that waits
    // while a handler runs is one nested in it: the timer, unless the handler stopped or
    // started it again itself, is started again, once, and goes on under the box as the window
    // system's timers do. (Started again at every wait, a timer would never fire while other
    // timers and events wake the loop more often than its period.) The auto-repeat is left alone: it replays
    // a press, and the button that would end it is released on the box.
    void loopWaits() {
        for (const Handler& h : handlers) {
            if (h.panelId == timer_id::AutoRepeat) continue;
            const auto timer = ids.find(h.panelId);
            if (timer != ids.end() && timer->second.start == h.start) d.SetTimer(h.panelId, timer->second.ms);
        }
    }

    struct Handler {
        int panelId;
        unsigned start;
    };
    DFrame& d;
    std::vector<Handler> handlers;  // the timer handlers under way, innermost last
};

void DFrame::SetTimer(int id, int ms) {
    KillTimer(id);
    if (!windowTimers) windowTimers = new WindowTimers(*this);
    windowTimers->ids[id] = {windowTimers->startTimer(ms), ms, ++windowTimers->starts};
}

void DFrame::KillTimer(int id) {
    if (!windowTimers) return;
    auto& ids = windowTimers->ids;
    const auto it = ids.find(id);
    if (it == ids.end()) return;
    windowTimers->killTimer(it->second.qtId);
    ids.erase(it);
}

bool DFrame::timerRunning(int id) const {
    return windowTimers && windowTimers->ids.count(id) != 0;
}

void DFrame::EvTimer(unsigned id) {
    switch (id) {
        case timer_id::AutoRepeat:
            if (up_dn == 0 || fDrag == drag::None) {
                up_dn = 0;
                fDrag = drag::None;
                KillTimer(timer_id::AutoRepeat);
                return;
            }
            if (up_dn == 1 && freq_rate == 250) {
                freq_rate = 25;
                SetTimer(timer_id::AutoRepeat, 25);
            }
            replayMousePress();
            return;
        case timer_id::Telemetry:
            telemetryTick();
            return;
        case timer_id::Housekeeping:
            housekeeping();
            return;
        case timer_id::Scan:
            scanStep();
            return;
        case timer_id::Calibration:
            calibrationTimer();
            return;
        case timer_id::Blink:
            blinkTick();
            return;
        case timer_id::Reconnect:
            KillTimer(timer_id::Reconnect);
            if (tlm_lock == 0) notifyDialer(110);
            return;
        default:
            return;
    }
}

void DFrame::EvSetFocus() {
    focus = 1;
}

void DFrame::EvKillFocus() {
    keysLostFocus();
    focus = 0;
    forever = 0;
}

void DFrame::notifyDialer(int commandId) {
    char dialer[40];
    std::snprintf(dialer, sizeof dialer, "Norwind Dialer Com%d", com_port);
    pf.desktop().sendCommand(dialer, commandId);
}

void DFrame::telemetryTick() {
    if (knob_port > 0 && focus == 1 && forever == 0) Get_knob();
    // While the sweep waits for its next level the line is the sweep's; it keeps its own time.
    if (g.band_sweep == sweep::Running && sweepWaiting()) return;
    const int b = Get_tlm(1);
    if (b < 0 || demo == 1) {
        if (demo == 1) g.cmd_cnt = 0;
        if (tlm_lock > 1 && cal == 0) {
            --tlm_lock;
            return;
        }
        if (tlm_lock == 1) goOffline();
        return;
    }
    if (tlm_lock == 0) {
        releaseOrphanedTransmitter(b);
        if (!reinitialiseRadio()) return;
    } else {
        tlm_lock = 40;
    }
    g.cmd_cnt = 0;

    if (g.band_sweep == sweep::Running) {
        sweepStep(b);
        return;
    }
    if (sweep::ending(g.band_sweep)) sweepEnd();  // and the byte is read as usual
    if (cal == 1) {
        if (b != ACK && b != NAK) return;
        lockit = 0;
        KillTimer(timer_id::Calibration);
        // Ended before the verdict is shown: the tick goes on under the box and must not take
        // a second answer for another verdict.
        cal = 0;
        pf.dialogs().messageBox(b == ACK ? "Calibration successful." : "Cal failed. Try another frequency.",
                                caption, Buttons::OkCancel);
        restoreParkedSetting();
        return;
    }
    decodeTelemetry(b);
}

void DFrame::restoreParkedSetting() {
    ResetData(kScratchSlot);
    if (Defaults('s') != 1) Notify('Z');
    fClick = click::FreqA;
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    SetListen();
    Paint();
}

void DFrame::goOffline() {
    StopScan();
    tlm_lock = 0;
    fault = 0;
    DrawFault(2);
    Rx_Tx = 0;
    dbm = -128;
    alc = fwd_pwr = ref_pwr = 0;
    vswr = 1.0f;
    const_tune = 0;
    DrawConstTune(0);
    DrawRxSignal(0);
    DrawTxSignal(0);
    DrawRxMeter();
    DrawTxMeter();
    DrawTxIndicator(0);
    SetTimer(timer_id::Reconnect, 10000);
    snd_reconnect = 0;
}

bool DFrame::reinitialiseRadio() {
    tlm_lock = 40;
    vol_mute = 0;
    DrawVol(0, 0, 1);
    DrawRxMeter();
    DrawTxMeter();
    Send_cmd('d', 0);
    // Under a failure box left open the tick goes on, and so do the re-initialisations of a
    // link that keeps failing: the box says it already, another one would only stack on it.
    const bool told = !open_notices.empty();
    if (Defaults('s') != 1) {
        if (++offline_cnt == 3) notifyDialer(110);
        if (!told) Notify('Z');
        return false;
    }
    offline_cnt = 0;
    dfreq = freq_a;
    if (Send_frq('R', dfreq) != 1 && !told) Notify('R');
    if (fClick == click::FreqB) fClick = click::FreqA;
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    SetListen();
    if (snd_reconnect == 0) notifyDialer(130);
    snd_reconnect = 1;
    return true;
}

void DFrame::decodeTelemetry(int b) {
    switch (classifyTelemetry(b)) {
        case Telemetry::Signal:
            if (Rx_Tx == 1) {  // back to receive
                Rx_Tx = 0;
                if (fClick == click::FreqB) {
                    fClick = click::FreqA;
                    clearSlideBarSelection();
                    select = keyfocus::None;
                    DrawFreqA(0, 0);
                    DrawFreqB(0, 0);
                    SetListen();
                }
                DrawFreqA(0, 0);
                alc = fwd_pwr = ref_pwr = 0;
                vswr = 1.0f;
                DrawTxSignal(0);
                DrawTxIndicator(0);
                if (ant_override == 4) FindAntPort(freq_a, vfo == vfo::Simplex ? 0 : freq_b);
            }
            dbm = -b;
            DrawRxSignal(1);
            return;
        case Telemetry::SquelchOpen:
            squelch_busy = 1;
            if ((scan == 1 || scan == 3) && squelch_hold == 1) {
                if (hold_scan < 1) DrawScan(3);
                hold_scan = 2;
            }
            DrawSquelch(0);
            return;
        case Telemetry::SquelchClosed:
            squelch_busy = 0;
            DrawSquelch(0);
            return;
        case Telemetry::Alc:
        case Telemetry::Forward:
        case Telemetry::Reflected: {
            if (Rx_Tx == 0) {  // on the air
                Rx_Tx = 1;
                DrawFreqA(0, 0);
                if (scan > 0) {
                    if (hold_scan < 1) DrawScan(3);
                    hold_scan = 60;
                }
                dbm = -128;
                DrawRxSignal(0);
                DrawTxIndicator(1);
                if (ant_override == 4) FindAntPort(vfo == vfo::Simplex ? 0 : freq_a, freq_b);
            }
            const Telemetry kind = classifyTelemetry(b);
            const int level = telemetryLevel(b);
            if (kind == Telemetry::Alc) {
                alc = level;
                DrawTxSignal(1);
                return;
            }
            if (kind == Telemetry::Forward) {
                fwd_pwr = level;
                DrawTxSignal(2);
            } else {
                ref_pwr = level;
                DrawTxSignal(4);
            }
            vswr = vswrFrom(fwd_pwr, ref_pwr, pwr_out);
            DrawTxSignal(8);
            return;
        }
        case Telemetry::Fault:
            fault = b;
            fault_cnt = 4;
            return;
        case Telemetry::HeatSink:
            if (disp_temp <= 0) return;
            heat_sink_buf[heat_sink_idx] = telemetryLevel(b);
            heat_sink_idx = (heat_sink_idx + 1) % 20;
            if (heat_sink_idx % 10 == 0) {
                heat_sink = std::accumulate(std::begin(heat_sink_buf), std::end(heat_sink_buf), 0) / 20.0f;
                DrawTemp(1);
            }
            return;
        case Telemetry::None:
            return;
    }
}

void DFrame::housekeeping() {
    // A USB adapter pulled and plugged back is a new device node: the port opened at start
    // stays deaf, so while off line the port is opened again, once a second.
    if (tlm_lock == 0 && demo == 0 && com_port > 0 && (pf.radioPort().lost() || !pf.radioPort().isOpen()))
        Set_radio_com();
    // So is a knob whose adapter or network link went away; the knob has no on-line state.
    if (demo == 0 && knob_port > 0 && (pf.knobPort().lost() || !pf.knobPort().isOpen())) Set_knob_com();
    if (tlm_lock == 0 && demo == 0) {
        pf.radioPort().clearErrors();
        pf.radioPort().discard(true, true);
    }
    DrawDateTime();
    if (tlm_lock > 0 && cal == 0 && csecond % 15 == 0) Send_cmd('d', 0);
    if (hold_scan > 0 && --hold_scan == 0) DrawScan(pause_scan + 1);
    if (tuning_step > 0 && tuning_step < 10) tuning_step += 3;
    if (detail_ug == 1) {
        detail_ug = 0;
        openUserGuide();
    }
    if (logi == 1) logiExchange();
}

void DFrame::blinkTick() {
    if (retry == 1) {
        retry = 0;
        if (fDrag == drag::None)
            replayKeyUp();
        else
            replayMouseUp();
    }
    const bool barHasKeyboard = cal == 0 && (select == keyfocus::UpperBar || select == keyfocus::LowerBar);
    if (!(fault > 0 || spec_proc == 1 || noise_red == 1 || const_tune == 1 || barHasKeyboard)) return;
    if (blink == 0)
        blink_select = 0;
    else if (blink == 4)
        blink_select = 1;
    const bool phaseChange = blink == 0 || blink == 4;
    blink = (blink + 1) % 5;
    if (!phaseChange) return;

    const int phase = blink_select;
    if (fault == 215) {
        DrawFault(phase);
    } else if (fault == 216 || fault == 217) {
        if (--fault_cnt > 0) {
            DrawFault(phase);
        } else {
            fault = 0;
            DrawFault(2);
        }
    }
    if (spec_proc == 1) DrawSpecProc(phase);
    if (noise_red == 1) DrawNoiseRed(phase);
    if (const_tune == 1) DrawConstTune(phase);
    if (barHasKeyboard) {
        const int bar = select == keyfocus::UpperBar ? kUpperBar : kLowerBar;
        const int id = select == keyfocus::UpperBar ? pot_0 : pot_1;
        DrawPot(bar, 0, 0, phase == 0 ? 3 : 4);
        if (id == 2 || id == 3 || id == 4 || id == 12 || id == 22 || id == 32)
            DrawDispVal(id, phase == 0 ? 1 : 0);
    }
}
