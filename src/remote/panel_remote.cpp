#include "remote/panel_remote.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/dframe.h"
#include "functions/rules/morse.h"
#include "functions/rules/setting_bars.h"
#include "panel/rules/frequency_steps.h"
#include "rigctl/rig_settings.h"

namespace {
using R = RemoteResult;

constexpr int kPowerLow = 1, kPowerHigh = 100, kPowerLowAmFm = 5;  // the power bar, watts
constexpr int kPowerBar = 4, kRitBar = 32;                         // their slide-bar ids
constexpr int kS9 = -76;                                           // dBm, on the receive meter's scale

// What the dialog the operator has open edits, if one is open.
std::optional<DialogKind> openDialog() {
    const QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return std::nullopt;
    return dialogKind(*w);
}

// One request's hold on the panel's messages; refused when the operator has a dialog open that
// edits the same setting, or another request is under way (a message box of the panel runs
// its own event loop).
class Request {
public:
    Request(DFrame& d, RigSetting setting) : d(d), busy(d.remote != nullptr) {
        if (const auto kind = openDialog()) busy = busy || dialogEdits(*kind, setting);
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
    RemoteResult result(bool done) const {
        if (state.refused) return R::Rejected;
        if (state.failed || !done) return R::Failed;
        return R::Ok;
    }

private:
    DFrame& d;
    bool busy;
    DFrame::RemoteRequest state;
};

void redrawBars(DFrame& d, int id) {
    if (d.pot_0 == id) d.DrawPot(kUpperBar, 0, 0, d.select == keyfocus::UpperBar ? 2 : 1);
    if (d.pot_1 == id) d.DrawPot(kLowerBar, 0, 0, d.select == keyfocus::LowerBar ? 2 : 1);
}

// The offset the radio gets for `hz`: 100 Hz steps from 800 Hz out, 10 Hz steps inside.
int ritSent(int hz) {
    return std::abs(hz) >= 800 ? hz / 100 * 100 : hz / 10 * 10;
}
// The longest the radio's keyer may take with `text`, at its slowest speed (5 words a minute,
// a dot of 240 ms): dots and dashes with their gaps, the gap after each character, word spaces.
qint64 longestMorseMs(const std::string& text) {
    constexpr qint64 kDotMs = 240;
    qint64 dots = 0;
    for (const char c : text) {
        if (c == ' ') {
            dots += 7;
            continue;
        }
        const std::uint8_t pattern =
            morsePattern(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (pattern == 0) continue;
        for (const int element : morseElements(pattern)) dots += element == kCwDash ? 4 : 2;
        dots += 2;
    }
    return dots * kDotMs;
}
}  // namespace

bool dialogEdits(DialogKind kind, RigSetting setting) {
    if (kind == DialogKind::PortSettings) return true;  // the line to the radio itself
    return kind == DialogKind::Frequency &&
           (setting == RigSetting::Frequency || setting == RigSetting::Split);
}

PanelRemote::PanelRemote(DFrame& d) : d(d) {
    pttTimer.setSingleShot(true);
    QObject::connect(&pttTimer, &QTimer::timeout, &pttTimer, [this] { pttTimedOut(); });
    morseTimer.setSingleShot(true);
    QObject::connect(&morseTimer, &QTimer::timeout, &morseTimer, [this] { morseTimedOut(); });
}

double PanelRemote::frequency(bool b) const {
    if (!b) return d.freq_a;
    if (!split() && storedB) return *storedB;
    return d.freq_b;
}

int PanelRemote::mode() const {
    return d.mode;
}

int PanelRemote::filter() const {
    return d.bpf;
}

bool PanelRemote::split() const {
    return d.vfo != vfo::Simplex;
}

bool PanelRemote::ptt() const {
    return d.spacebar == 1 || d.Rx_Tx == 1;
}

int PanelRemote::rit() const {
    return d.rit;
}

bool PanelRemote::locked() const {
    return d.lockit == 1;
}

bool PanelRemote::onLine() const {
    return d.tlm_lock != 0;
}

int PanelRemote::strength() const {
    return d.dbm - kS9;
}

double PanelRemote::power() const {
    return static_cast<double>(d.pwr_out - kPowerLow) / (kPowerHigh - kPowerLow);
}

double PanelRemote::swr() const {
    return d.vswr;
}

double PanelRemote::alc() const {
    return d.Rx_Tx == 1 ? std::clamp(d.alc, 0, 20) / 20.0 : 0.0;
}

double PanelRemote::powerMeter() const {
    if (d.Rx_Tx != 1) return 0.0;
    return std::clamp(d.fwd_pwr, 0, 100) / 100.0 * d.pwr_out / kPowerHigh;
}

RemoteResult PanelRemote::setFrequency(bool b, double hz) {
    if (!withinTunable(hz)) return R::Invalid;
    if (!b) return setReceiveFrequency(hz);
    if (split()) return setTransmitFrequency(hz);
    // Without a split the radio transmits on A: B waits for the split.
    const Request r(d, RigSetting::Frequency);
    if (r.refusedAtOnce()) return R::Rejected;
    storedB = hz;
    return R::Ok;
}

// As the receive frequency dialog with the frequency already chosen, the way a click on the
// band sweep tunes, but leaving the operator's keys on the frequency they act on.
RemoteResult PanelRemote::setReceiveFrequency(double hz) {
    Request r(d, RigSetting::Frequency);
    if (r.refusedAtOnce()) return R::Rejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('R')) return r.result(false);
    // The sender turns a new frequency away while the radio transmits on it.
    if (d.transmitting() && d.vfo == vfo::Simplex) return R::Rejected;
    d.RestoreDisp();
    d.globals().pending_freq = static_cast<i32>(hz);
    if (d.GetFreqA() != 1) {
        d.Notify('R');
        return r.result(false);
    }
    d.DrawFreqA(0, 0);
    if (d.vfo == vfo::Simplex) d.DrawFreqB(0, 0);
    d.SaveBand();
    d.SaveHist();
    return r.result(d.freq_a == static_cast<i32>(hz));
}

// The transmit frequency of a split: sent and shown without moving the receiver's ear to it.
RemoteResult PanelRemote::setTransmitFrequency(double hz) {
    Request r(d, RigSetting::Frequency);
    if (r.refusedAtOnce()) return R::Rejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('T')) return r.result(false);
    if (d.transmitting()) return R::Rejected;
    d.RestoreDisp();
    d.pauseOrStopScan();
    d.dfreq = hz;
    if (d.Send_frq('T', hz) != 1) return R::Failed;
    d.freq_b = static_cast<i32>(hz);
    d.DrawFreqB(0, 0);
    d.SaveBand();
    d.SaveHist();
    return R::Ok;
}

RemoteResult PanelRemote::setMode(RigMode m, int passband) {
    Request r(d, RigSetting::Mode);
    if (r.refusedAtOnce()) return R::Rejected;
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
RemoteResult PanelRemote::setSplit(bool on) {
    if (split() == on) return R::Ok;
    RemoteResult c = R::Ok;
    {
        Request r(d, RigSetting::Split);
        if (r.refusedAtOnce()) return R::Rejected;
        if (!on) storedB = d.freq_b;
        d.UpdateVFO(0);
        c = r.result(split() == on);
        if (c == R::Ok) d.SaveHist();
    }
    if (c != R::Ok || !on || !storedB) return c;
    const double b = *storedB;
    storedB.reset();
    return b == d.freq_b ? R::Ok : setTransmitFrequency(b);
}

// As the space bar, held and released. In CW the space bar gives the spotting tone instead of
// keying the transmitter, so a push-to-talk request is refused there. A push-to-talk held
// longer than the time-out is released.
RemoteResult PanelRemote::setPtt(bool on) {
    Request r(d, RigSetting::Ptt);
    if (!on) {
        // Whoever keyed: the radio must be unkeyable from every program.
        pttTimer.stop();
        holder_ = 0;
        return d.ReleaseTalk() == 1 ? R::Ok : R::Failed;  // a release is never refused, as the key-up
    }
    if (d.spacebar == 1) return R::Ok;  // held already, by the operator or the program that keyed
    if (r.refusedAtOnce() || d.mode == CW) return R::Rejected;
    const int k = d.PushToTalk();
    if (k == 1) {
        holder_ = caller();
        if (d.rig_settings.ptt_timeout > 0) pttTimer.start(d.rig_settings.ptt_timeout * 1000);
        return R::Ok;
    }
    if (k == 0) d.ReleaseTalk();  // never leave the key down on an unacknowledged press
    return r.result(false);
}

void PanelRemote::pttTimedOut() {
    if (d.spacebar != 1) return;  // released meanwhile
    if (d.ReleaseTalk() != 1) {
        pttTimer.start(1000);  // the radio did not take the release: try again
        return;
    }
    holder_ = 0;
    char text[160];
    std::snprintf(
        text, sizeof text,
        "Transmitter released: a station program held\npush-to-talk for %d seconds (ptt_timeout in %s).",
        d.rig_settings.ptt_timeout, kRigSettingsFile);
    d.platform().dialogs().messageBox(text, d.title(), Buttons::OkCancel);
}

// As the RIT slide bar set to `hz`.
RemoteResult PanelRemote::setRit(int hz) {
    Request r(d, RigSetting::Rit);
    if (r.refusedAtOnce()) return R::Rejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('j')) return r.result(false);
    const int sent = ritSent(hz);
    if (sent == d.rit) return R::Ok;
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
RemoteResult PanelRemote::setPower(double fraction) {
    Request r(d, RigSetting::Power);
    if (r.refusedAtOnce()) return R::Rejected;
    if (d.freq_type == 1) d.ClearFreqType();
    if (d.CommandInhibit('W')) return r.result(false);
    const int low = d.mode == AM || d.mode == FM ? kPowerLowAmFm : kPowerLow;
    const int watts =
        std::max(low, static_cast<int>(std::lround(kPowerLow + fraction * (kPowerHigh - kPowerLow))));
    if (watts == d.pwr_out) return R::Ok;
    if (d.Send_cmd('W', watts) != 1) {
        d.Notify('W');
        return r.result(false);
    }
    d.pwr_out = watts;
    d.DrawDispVal(kPowerBar, 0);
    redrawBars(d, kPowerBar);
    if (d.meter_tx & tx_meter::FwdPower) d.DrawFwdPwr();
    d.SaveHist();
    return r.result(true);
}

// As a CW buffer sent, but only in CW: a station program's text never changes the mode.
RemoteResult PanelRemote::sendMorse(const std::string& text) {
    Request r(d, RigSetting::Morse);
    if (r.refusedAtOnce() || d.mode != CW) return R::Rejected;
    if (d.CommandInhibit('v')) return r.result(false);
    d.RestoreDisp();
    const RemoteResult result = r.result(d.SendMorseText(text) == 1);
    if (result != R::Ok) return result;
    // Queued behind what is still being sent, or a new transmission of its own.
    const qint64 left = morseSending() ? morseMs - morseQueued.elapsed() : 0;
    if (left == 0 && d.rig_settings.ptt_timeout > 0) morseTimer.start(d.rig_settings.ptt_timeout * 1000);
    morseMs = left + longestMorseMs(text);
    morseQueued.start();
    morseClient_ = caller();
    return R::Ok;
}

RemoteResult PanelRemote::stopMorse() {
    Request r(d, RigSetting::Morse);
    if (r.refusedAtOnce() || d.mode != CW) return R::Rejected;
    if (d.Send_cmd('v', kCwStop) != 1) return R::Failed;
    morseMs = 0;
    morseTimer.stop();
    return R::Ok;
}

bool PanelRemote::morseSending() const {
    return morseQueued.isValid() && morseQueued.elapsed() < morseMs;
}

// Morse sent for the transmit time-out: the rest of it is dropped.
void PanelRemote::morseTimedOut() {
    if (!morseSending() || d.mode != CW) return;
    if (d.Send_cmd('v', kCwStop) != 1) {
        morseTimer.start(1000);  // the radio did not take the stop: try again
        return;
    }
    morseMs = 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Morse stopped: a station program's text\nkeyed for %d seconds (ptt_timeout in %s).",
                  d.rig_settings.ptt_timeout, kRigSettingsFile);
    d.platform().dialogs().messageBox(text, d.title(), Buttons::OkCancel);
}

// What a client held goes with it: its push-to-talk while it still holds it, and the Morse it
// queued last while the radio may still be sending it.
void PanelRemote::clientLeft(RemoteClient c) {
    if (c == 0) return;
    if (holder_ == c) setPtt(false);
    if (morseClient_ != c) return;
    morseClient_ = 0;
    if (!morseSending() || d.mode != CW) return;
    const Request r(d, RigSetting::Morse);  // no message box for a failure now
    if (d.Send_cmd('v', kCwStop) == 1) {
        morseMs = 0;
        morseTimer.stop();
    }
}

// As the TUNE button. The transmit frequency outside the transmit bands is refused here, where
// the button would tell the operator so in a message box.
RemoteResult PanelRemote::tune() {
    Request r(d, RigSetting::Tune);
    if (r.refusedAtOnce() || d.FindBand(d.freq_b) >= kBands) return RemoteResult::Rejected;
    d.UpdateAntTun(2);
    return r.result(true);
}
