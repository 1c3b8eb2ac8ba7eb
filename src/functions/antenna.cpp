// Antenna ports and antenna tuning: the port choice from the operator's table of frequency
// ranges, the overrides of the Ant menu, the table dialog, the tuner and the clearing of the
// radio's impedance data.
#include "functions/antenna.h"

#include "core/dframe.h"
#include "functions/rules/antenna_table.h"
#include "functions/slide_bar_commands.h"

namespace {
int portFor(const ANT_PORT (&table)[kAntPorts], i32 f) {
    if (f <= 0) return 0;
    for (const ANT_PORT& row : table)
        if (row.lower <= f && f <= row.upper) return row.port;
    return 1;  // outside every range: port A
}

// The values of the 'U' command besides the tuner switch itself.
constexpr int kStartTuning = 2;
constexpr int kClearPortA = 3;
constexpr int kClearPortB = 4;
}  // namespace

int antPortCode(const ANT_PORT (&table)[kAntPorts], i32 rx, i32 tx) {
    const int r = portFor(table, rx);
    const int t = portFor(table, tx);
    if (r == 1 && t == 2) return 0;
    return r | t;
}

int DFrame::FindAntPort(i32 rx, i32 tx) {
    const int code = antPortCode(ant_port, rx, tx);
    if (code != antenna) {
        antenna = code;
        DrawDispVal(30, 0);
        g.ai_ant = code;
    }
    return code;
}

namespace {
// The port travels inside the frequency command: the frequency being worked is sent again.
void resendFrequency(DFrame& d) {
    const bool transmitSide = d.vfo == vfo::Split && d.fClick == click::FreqB;
    const int letter = transmitSide ? 'T' : 'R';
    if (d.Send_frq(letter, transmitSide ? d.freq_b : d.freq_a) != 1) d.Notify(letter);
}

// Port changes are refused silently while locked or on the air.
bool portChangeAllowed(const DFrame& d) {
    return d.lockit != 1 && !d.transmitting();
}
}  // namespace

void DFrame::SetAntPort(int port) {
    if (!portChangeAllowed(*this)) return;
    RestoreDisp();
    ant_override = port;
    antenna = port;
    g.ai_ant = port;
    DrawDispVal(30, 0);
    resendFrequency(*this);
}

void DFrame::CmAntPortAuto() {
    endFrequencyEntry(*this);
    if (!portChangeAllowed(*this)) return;
    RestoreDisp();
    ant_override = 4;
    FindAntPort(freq_a, vfo == vfo::Simplex ? 0 : freq_b);
    DrawDispVal(30, 0);
    resendFrequency(*this);
}

void DFrame::CmAntPortA() {
    endFrequencyEntry(*this);
    SetAntPort(1);
}

void DFrame::CmAntPortB() {
    endFrequencyEntry(*this);
    SetAntPort(2);
}

void DFrame::CmAntPortHybrid() {
    endFrequencyEntry(*this);
    SetAntPort(3);
}

void DFrame::CmAntPortBands() {
    endFrequencyEntry(*this);
    if (lockit == 1) return;
    RestoreDisp();
    TAntPortStruct fields = antPortFields(ant_port);
    // Invalid or overlapping rows come back emptied until the table is clean or cancelled.
    for (;;) {
        if (!pf.dialogs().antennaPortBands(fields)) return;
        if (const auto accepted = acceptAntPortFields(fields)) {
            for (int i = 0; i < kAntPorts; ++i) ant_port[i] = accepted->rows[i];
            break;
        }
    }
    if (Send_frq('R', freq_a) != 1) Notify('R');
}

void DFrame::UpdateAntTun(int v) {
    if (!settingOpen(*this, 'U')) return;
    RestoreDisp();
    if (v == kStartTuning && FindBand(freq_b) >= kBands) {
        DrawTune(0, 0);
        pf.dialogs().messageBox(
            "Transmit Frequency must be within an allowable\ntransmit band before starting Antenna Tuning.",
            title(), Buttons::OkCancel);
        return;
    }
    if (Send_cmd('U', v) != 1) {
        Notify('U');
        return;
    }
    ant_tun = v == kStartTuning ? 1 : v;
    DrawDispVal(10, 0);
    SaveHist();
}

void DFrame::CmAntTunOff() {
    endFrequencyEntry(*this);
    UpdateAntTun(0);
}

void DFrame::CmAntTunOn() {
    endFrequencyEntry(*this);
    UpdateAntTun(1);
}

namespace {
// The radio keeps the impedance data of each port; the panel only asks it to forget them.
void clearImpedanceData(DFrame& d, int value, const char* question) {
    endFrequencyEntry(d);
    if (!settingOpen(d, 'U')) return;
    d.RestoreDisp();
    if (d.platform().dialogs().messageBox(question, d.title(), Buttons::OkCancel) != Answer::Ok) return;
    if (d.Send_cmd('U', value) != 1) d.Notify('U');
}
}  // namespace

void DFrame::CmAntPortAClr() {
    clearImpedanceData(*this, kClearPortA, "Are you sure you want\n to clear port A data?");
}

void DFrame::CmAntPortBClr() {
    clearImpedanceData(*this, kClearPortB, "Are you sure you want\n to clear port B data?");
}
