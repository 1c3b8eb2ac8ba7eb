#include "rigctl/panel_rig.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/dframe.h"
#include "functions/morse.h"
#include "panel/frequency_steps.h"

namespace {
using namespace rig_code;

constexpr int kPowerLow = 1, kPowerHigh = 100, kPowerLowAmFm = 5;  // the power bar, watts
constexpr int kPowerBar = 4, kRitBar = 32;                         // their slide-bar ids
constexpr int kS9 = -76;                                           // dBm, on the receive meter's scale

// The title of the dialog the operator has open, if any.
std::optional<std::string> openDialog() {
    const QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return std::nullopt;
    return w->windowTitle().toStdString();
}

// One request's hold on the panel's messages; refused when the operator has a dialog open that
// edits the same setting, or another request is under way (a message box of the panel runs
// its own event loop).
class Request {
public:
    Request(DFrame& d, RigSetting setting) : d(d), busy(d.remote != nullptr) {
        if (const auto title = openDialog()) busy = busy || dialogEdits(*title, setting);
        if (!busy) d.remote = &state;
    }
    ~Request() {
        if (d.remote == &state) d.remote = nullptr;
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Refused before anything is sent: locked, or not now.
    bool refusedAtOnce() const { return busy || d.lockit == 1; }
    // The result once the operation has run: `done` tells whether the panel now shows what was asked.
    int result(bool done) const {
        if (state.refused) return kRejected;
        if (state.failed || !done) return kIo;
        return kOk;
    }

private:
    DFrame& d;
    bool busy;
    DFrame::RemoteRequest state;
};

void redrawBars(DFrame& d, int id) {
    if (d.pot_0 == id) d.DrawPot(6, 0, 0, d.select == 3 ? 2 : 1);
    if (d.pot_1 == id) d.DrawPot(7, 0, 0, d.select == 4 ? 2 : 1);
}

// The offset the radio gets for `hz`: 100 Hz steps from 800 Hz out, 10 Hz steps inside.
int ritSent(int hz) {
    return std::abs(hz) >= 800 ? hz / 100 * 100 : hz / 10 * 10;
}
}  // namespace

bool dialogEdits(const std::string& title, RigSetting setting) {
    if (title == "Computer & Port Settings") return true;  // the line to the radio itself
    const bool frequencyDialog = title == "Receive Frequency" || title == "Transmit Frequency" ||
                                 title == "Transverter Offset" || title == "Reference Calibration Frequency";
    return frequencyDialog && (setting == RigSetting::Frequency || setting == RigSetting::Split);
}

PanelRig::PanelRig(DFrame& d) : d(d) {
    pttTimer.setSingleShot(true);
    QObject::connect(&pttTimer, &QTimer::timeout, &pttTimer, [this] { pttTimedOut(); });
}

double PanelRig::frequency(bool b) const {
    if (!b) return d.freq_a;
    if (!split() && storedB) return *storedB;
    return d.freq_b;
}

int PanelRig::mode() const {
    return d.mode;
}

int PanelRig::filter() const {
    return d.bpf;
}

bool PanelRig::split() const {
    return d.vfo != 1;
}

bool PanelRig::ptt() const {
    return d.spacebar == 1 || d.Rx_Tx == 1;
}

int PanelRig::rit() const {
    return d.rit;
}

bool PanelRig::locked() const {
    return d.lockit == 1;
}

bool PanelRig::onLine() const {
    return d.tlm_lock != 0;
}

int PanelRig::strength() const {
    return d.dbm - kS9;
}

double PanelRig::power() const {
    return static_cast<double>(d.pwr_out - kPowerLow) / (kPowerHigh - kPowerLow);
}

double PanelRig::swr() const {
    return d.vswr;
}

double PanelRig::alc() const {
    return d.Rx_Tx == 1 ? std::clamp(d.alc, 0, 20) / 20.0 : 0.0;
}

double PanelRig::powerMeter() const {
    if (d.Rx_Tx != 1) return 0.0;
    return std::clamp(d.fwd_pwr, 0, 100) / 100.0 * d.pwr_out / kPowerHigh;
}

int PanelRig::setFrequency(bool b, double hz) {
    if (!withinTunable(hz)) return kInvalid;
    if (!b) return setReceiveFrequency(hz);
    if (split()) return setTransmitFrequency(hz);
    // Without a split the radio transmits on A: B waits for the split.
    const Request r(d, RigSetting::Frequency);
    if (r.refusedAtOnce()) return kRejected;
    storedB = hz;
    return kOk;
}

// As the receive frequency dialog with the frequency already chosen, the way a click on the
// band sweep tunes, but leaving the operator's keys on the frequency they act on.
int PanelRig::setReceiveFrequency(double hz) {
    Request r(d, RigSetting::Frequency);
    if (r.refusedAtOnce()) return kRejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('R')) return r.result(false);
    // The sender turns a new frequency away while the radio transmits on it.
    if (d.transmitting() && d.vfo == 1) return kRejected;
    d.RestoreDisp();
    d.globals().bs_select = static_cast<i32>(hz);
    if (d.GetFreqA() != 1) {
        d.Notify('R');
        return r.result(false);
    }
    d.DrawFreqA(0, 0);
    if (d.vfo == 1) d.DrawFreqB(0, 0);
    d.SaveBand();
    d.SaveHist();
    return r.result(d.freq_a == static_cast<i32>(hz));
}

// The transmit frequency of a split: sent and shown without moving the receiver's ear to it.
int PanelRig::setTransmitFrequency(double hz) {
    Request r(d, RigSetting::Frequency);
    if (r.refusedAtOnce()) return kRejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('T')) return r.result(false);
    if (d.transmitting()) return kRejected;
    d.RestoreDisp();
    d.pauseOrStopScan();
    d.dfreq = hz;
    if (d.Send_frq('T', hz) != 1) return kIo;
    d.freq_b = static_cast<i32>(hz);
    d.DrawFreqB(0, 0);
    d.SaveBand();
    d.SaveHist();
    return kOk;
}

int PanelRig::setMode(RigMode m, int passband) {
    Request r(d, RigSetting::Mode);
    if (r.refusedAtOnce()) return kRejected;
    const bool modeChanged = m.mode != d.mode;
    if (modeChanged) {
        d.UpdateMode(m.mode);
        if (d.mode != m.mode) return r.result(false);
    }
    bool filterChanged = false;
    const int want = rigFilterFor(m, passband, d.bpf);
    if (m.mode != AM && m.mode != FM && want != d.bpf) {
        d.UpdateBPF(want);  // records the change in the undo ring itself
        if (d.bpf != want) return r.result(false);
        filterChanged = true;
    }
    if (modeChanged && !filterChanged) d.SaveHist();
    return r.result(true);
}

// As the VFO button; a frequency B stored meanwhile is then sent as the transmit frequency.
int PanelRig::setSplit(bool on) {
    if (split() == on) return kOk;
    int c = kOk;
    {
        Request r(d, RigSetting::Split);
        if (r.refusedAtOnce()) return kRejected;
        if (!on) storedB = d.freq_b;
        d.UpdateVFO(0);
        c = r.result(split() == on);
        if (c == kOk) d.SaveHist();
    }
    if (c != kOk || !on || !storedB) return c;
    const double b = *storedB;
    storedB.reset();
    return b == d.freq_b ? kOk : setTransmitFrequency(b);
}

// As the space bar, held and released. In CW the space bar gives the spotting tone instead of
// keying the transmitter, so a push-to-talk request is refused there. A push-to-talk held
// longer than the time-out is released.
int PanelRig::setPtt(bool on) {
    Request r(d, RigSetting::Ptt);
    if (!on) {
        pttTimer.stop();
        return d.ReleaseTalk() == 1 ? kOk : kIo;  // a release is never refused, as the key-up
    }
    if (d.spacebar == 1) return kOk;
    if (r.refusedAtOnce() || d.mode == CW) return kRejected;
    const int k = d.PushToTalk();
    if (k == 1) {
        if (d.rig_settings.ptt_timeout > 0) pttTimer.start(d.rig_settings.ptt_timeout * 1000);
        return kOk;
    }
    if (k == 0) d.ReleaseTalk();  // never leave the key down on an unacknowledged press
    return r.result(false);
}

void PanelRig::pttTimedOut() {
    if (d.spacebar != 1) return;  // released meanwhile
    if (d.ReleaseTalk() != 1) {
        pttTimer.start(1000);  // the radio did not take the release: try again
        return;
    }
    char text[160];
    std::snprintf(
        text, sizeof text,
        "Transmitter released: a station program held\npush-to-talk for %d seconds (ptt_timeout in %s).",
        d.rig_settings.ptt_timeout, kRigSettingsFile);
    d.platform().dialogs().messageBox(text, d.title(), Buttons::OkCancel);
}

// As the RIT slide bar set to `hz`.
int PanelRig::setRit(int hz) {
    Request r(d, RigSetting::Rit);
    if (r.refusedAtOnce()) return kRejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('j')) return r.result(false);
    const int sent = ritSent(hz);
    if (sent == d.rit) return kOk;
    if (d.SendRIT(sent) != 1) {
        d.Notify('j');
        return r.result(false);
    }
    d.rit = sent;
    d.DrawFreqA(0, 0);
    d.DrawDispVal(kRitBar, 0);
    redrawBars(d, kRitBar);
    d.SaveHist();
    return r.result(true);
}

// As the power bar set to the nearest watt.
int PanelRig::setPower(double fraction) {
    Request r(d, RigSetting::Power);
    if (r.refusedAtOnce()) return kRejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('W')) return r.result(false);
    const int low = d.mode == AM || d.mode == FM ? kPowerLowAmFm : kPowerLow;
    const int watts =
        std::max(low, static_cast<int>(std::lround(kPowerLow + fraction * (kPowerHigh - kPowerLow))));
    if (watts == d.pwr_out) return kOk;
    if (d.Send_cmd('W', watts) != 1) {
        d.Notify('W');
        return r.result(false);
    }
    d.pwr_out = watts;
    d.DrawDispVal(kPowerBar, 0);
    redrawBars(d, kPowerBar);
    if (d.meter_tx & 2) d.DrawFwdPwr();
    d.SaveHist();
    return r.result(true);
}

// As a CW buffer sent, but only in CW: a station program's text never changes the mode.
int PanelRig::sendMorse(const std::string& text) {
    Request r(d, RigSetting::Morse);
    if (r.refusedAtOnce() || d.mode != CW) return kRejected;
    if (d.CommandInhibit('v')) return r.result(false);
    d.RestoreDisp();
    return r.result(d.SendMorseText(text) == 1);
}

int PanelRig::stopMorse() {
    Request r(d, RigSetting::Morse);
    if (r.refusedAtOnce() || d.mode != CW) return kRejected;
    return d.Send_cmd('v', kCwStop) == 1 ? kOk : kIo;
}

// As the TUNE button. The transmit frequency outside the transmit bands is refused here, where
// the button would tell the operator so in a message box.
int PanelRig::tune() {
    Request r(d, RigSetting::Tune);
    if (r.refusedAtOnce() || d.FindBand(d.freq_b) >= kBands) return kRejected;
    d.UpdateAntTun(2);
    return r.result(true);
}
