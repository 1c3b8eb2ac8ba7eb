#include "rigctl/panel_rig.h"

#include <QApplication>

#include "core/dframe.h"
#include "panel/frequency_steps.h"
#include "rigctl/rig_modes.h"

namespace {
using namespace rig_code;

// One request's hold on the panel's messages; refused when the operator has a dialog open
// or another request is under way (a message box of the panel runs its own event loop).
class Request {
public:
    explicit Request(DFrame& d) : d(d), busy(d.remote != nullptr || QApplication::activeModalWidget() != nullptr) {
        if (!busy) d.remote = &state;
    }
    ~Request() {
        if (!busy) d.remote = nullptr;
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
    const bool busy;
    DFrame::RemoteRequest state;
};
}  // namespace

double PanelRig::frequency(bool b) const { return b ? d.freq_b : d.freq_a; }

int PanelRig::mode() const { return d.mode; }

int PanelRig::filter() const { return d.bpf; }

bool PanelRig::split() const { return d.vfo != 1; }

bool PanelRig::ptt() const { return d.globals().spacebar == 1 || d.Rx_Tx == 1; }

bool PanelRig::onLine() const { return d.tlm_lock != 0; }

// As the receive or transmit frequency dialog with the frequency already chosen, the way a
// click on the band sweep tunes.
int PanelRig::setFrequency(bool b, double hz) {
    if (!withinTunable(hz)) return kInvalid;
    Request r(d);
    if (r.refusedAtOnce()) return kRejected;
    // The sender turns these away while the radio transmits.
    if (d.transmitting() && (b || d.vfo == 1)) return kRejected;
    d.globals().bs_select = static_cast<i32>(hz);
    if (b)
        d.CmTxFreqB();
    else
        d.CmRxFreqA();
    const bool done = (b ? d.freq_b : d.freq_a) == static_cast<i32>(hz);
    const int c = r.result(done);
    if (c == kOk) d.SaveHist();
    return c;
}

// The transmit frequency of a split: sent and shown without moving the receiver's ear to it.
// Without a split the radio transmits on A, so only that frequency can be asked for.
int PanelRig::setSplitFrequency(double hz) {
    if (!withinTunable(hz)) return kInvalid;
    if (d.vfo == 1) return static_cast<i32>(hz) == d.freq_a ? kOk : kRejected;
    Request r(d);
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

int PanelRig::setMode(int mode, int passband) {
    Request r(d);
    if (r.refusedAtOnce()) return kRejected;
    const bool modeChanged = mode != d.mode;
    if (modeChanged) {
        d.UpdateMode(mode);
        if (d.mode != mode) return r.result(false);
    }
    bool filterChanged = false;
    if (passband > 0 && mode != AM && mode != FM) {
        const int want = rigNearestFilter(mode, passband);
        if (want != d.bpf) {
            d.UpdateBPF(want);  // records the change in the undo ring itself
            if (d.bpf != want) return r.result(false);
            filterChanged = true;
        }
    }
    if (modeChanged && !filterChanged) d.SaveHist();
    return r.result(true);
}

// As the VFO button.
int PanelRig::setSplit(bool on) {
    if (split() == on) return kOk;
    Request r(d);
    if (r.refusedAtOnce()) return kRejected;
    d.UpdateVFO(0);
    const int c = r.result(split() == on);
    if (c == kOk) d.SaveHist();
    return c;
}

// As the space bar, held and released. In CW the space bar gives the spotting tone instead of
// keying the transmitter, so a push-to-talk request is refused there.
int PanelRig::setPtt(bool on) {
    Request r(d);
    if (!on) return d.ReleaseTalk() == 1 ? kOk : kIo;  // a release is never refused, as the key-up
    if (d.globals().spacebar == 1) return kOk;
    if (r.refusedAtOnce() || d.mode == CW) return kRejected;
    const int k = d.PushToTalk();
    if (k == 1) return kOk;
    if (k == 0) d.ReleaseTalk();  // never leave the key down on an unacknowledged press
    return r.result(false);
}
