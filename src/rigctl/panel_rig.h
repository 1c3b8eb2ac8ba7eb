#pragma once
// The panel as the network rig-control protocol sees it. Every change runs the operator's own
// operation (the lock, the command gate, the sender, the redraw, the band memory, the undo
// ring), with the panel's messages turned into the reply's result code. No request changes
// which frequency the operator's keys act on.
#include <QTimer>
#include <optional>

#include "rigctl/rig_session.h"

class DFrame;

// What a request changes, to tell whether a dialog open in the panel edits the same thing.
enum class RigSetting { Frequency, Mode, Split, Ptt, Rit, Power, Morse, Tune };

// True when the open dialog titled `title` edits `setting`: the frequency dialogs edit the
// frequencies (and so the split), the port settings everything; message boxes nothing.
bool dialogEdits(const std::string& title, RigSetting setting);

class PanelRig : public RigPanel {
public:
    explicit PanelRig(DFrame& d);

    double frequency(bool b) const override;
    int setFrequency(bool b, double hz) override;
    int mode() const override;
    int filter() const override;
    int setMode(RigMode mode, int passband) override;
    bool split() const override;
    int setSplit(bool on) override;
    bool ptt() const override;
    int setPtt(bool on) override;
    int rit() const override;
    int setRit(int hz) override;
    int strength() const override;
    double power() const override;
    int setPower(double fraction) override;
    double swr() const override;
    double alc() const override;
    double powerMeter() const override;
    int sendMorse(const std::string& text) override;
    int stopMorse() override;
    int tune() override;
    bool locked() const override;
    bool onLine() const override;
    bool modeLocked() const override { return modeLock; }
    void setModeLocked(bool on) override { modeLock = on; }

private:
    int setReceiveFrequency(double hz);
    int setTransmitFrequency(double hz);
    void pttTimedOut();

    DFrame& d;
    // Frequency B asked for without a split: stored, sent when a split is switched on here.
    std::optional<double> storedB;
    bool modeLock = false;
    QTimer pttTimer;  // the transmit time-out of a push-to-talk held over the network
};
