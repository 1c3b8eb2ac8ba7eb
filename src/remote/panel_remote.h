#pragma once
// The panel as station programs see it over the network. Every change runs the operator's own
// operation (the lock, the command gate, the sender, the redraw, the band memory, the undo
// ring), with the panel's messages turned into the request's result. No request changes
// which frequency the operator's keys act on.
#include <QElapsedTimer>
#include <QTimer>
#include <optional>

#include "platform/dialog_kind.h"
#include "remote/remote_panel.h"

class DFrame;

// What a request changes, to tell whether a dialog open in the panel edits the same thing.
enum class RigSetting { Frequency, Mode, Split, Ptt, Rit, Power, Morse, Tune };

// True when an open dialog of `kind` edits `setting`: the frequency dialogs edit the
// frequencies (and so the split), the port settings everything; message boxes nothing.
bool dialogEdits(DialogKind kind, RigSetting setting);

class PanelRemote : public RemotePanel {
public:
    explicit PanelRemote(DFrame& d);

    double frequency(bool b) const override;
    RemoteResult setFrequency(bool b, double hz) override;
    int mode() const override;
    int filter() const override;
    RemoteResult setMode(RigMode mode, int passband) override;
    bool split() const override;
    RemoteResult setSplit(bool on) override;
    bool ptt() const override;
    RemoteResult setPtt(bool on) override;
    int rit() const override;
    RemoteResult setRit(int hz) override;
    int strength() const override;
    double power() const override;
    RemoteResult setPower(double fraction) override;
    double swr() const override;
    double alc() const override;
    double powerMeter() const override;
    RemoteResult sendMorse(const std::string& text) override;
    RemoteResult stopMorse() override;
    RemoteResult tune() override;
    bool locked() const override;
    bool onLine() const override;
    bool modeLocked() const override { return modeLock; }
    void setModeLocked(bool on) override { modeLock = on; }
    void clientLeft(RemoteClient c) override;
    RemoteClient holder() const override { return holder_; }

private:
    RemoteResult setReceiveFrequency(double hz);
    RemoteResult setTransmitFrequency(double hz);
    void pttTimedOut();
    void morseTimedOut();
    bool morseSending() const;

    DFrame& d;
    // Frequency B asked for without a split: stored, sent when a split is switched on here.
    std::optional<double> storedB;
    bool modeLock = false;  // rig control's mode lock, for every connection
    QTimer pttTimer;        // the transmit time-out of a push-to-talk held over the network
    RemoteClient holder_ = 0;
    // The Morse a client queued last: who, and how long the radio's keyer may take with it at
    // the slowest speed; the transmit time-out counts its sending too.
    RemoteClient morseClient_ = 0;
    QElapsedTimer morseQueued;
    qint64 morseMs = 0;
    QTimer morseTimer;
};
