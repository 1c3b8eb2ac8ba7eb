#pragma once
// The panel as station programs see it over the network, whatever protocol they speak: the
// frequencies, mode, split, push-to-talk, meters and Morse, with results of its own that each
// protocol turns into its replies (rig control's RPRT numbers, XML-RPC's faults).
//
// One transmitter for every program: the push-to-talk hold belongs to the connection that
// keyed; any connection's release unkeys it (the radio must be unkeyable from anywhere), and the
// holder leaving releases it only while it still holds it.
#include <cstdint>
#include <string>

#include "rigctl/rules/rig_modes.h"

enum class RemoteResult {
    Ok,
    Invalid,       // a value the radio cannot take
    Rejected,      // the panel refused it: locked, a dialog editing the same setting, transmitting
    Failed,        // the radio did not take the command
    NotAvailable,  // the radio has no such thing
};

// A connection of any server, unique for the panel's lifetime; 0 is nobody (the operator).
using RemoteClient = std::uint64_t;

class RemotePanel {
public:
    virtual ~RemotePanel() = default;
    // A the receive frequency, B the transmit frequency. Without a split the radio transmits
    // on A; B then is only stored, for when a split is switched on.
    virtual double frequency(bool b) const = 0;
    virtual RemoteResult setFrequency(bool b, double hz) = 0;
    virtual int mode() const = 0;
    virtual int filter() const = 0;
    virtual RemoteResult setMode(RigMode mode,
                                 int passband) = 0;  // passband 0: the mode's normal, -1: unchanged
    virtual bool split() const = 0;
    virtual RemoteResult setSplit(bool on) = 0;
    virtual bool ptt() const = 0;
    virtual RemoteResult setPtt(bool on) = 0;
    virtual int rit() const = 0;
    virtual RemoteResult setRit(int hz) = 0;
    // The meters: dB over S9, and fractions of full scale (VSWR as a ratio).
    virtual int strength() const = 0;
    virtual double power() const = 0;  // the power setting, 0 to 1 of the power bar
    virtual RemoteResult setPower(double fraction) = 0;
    virtual double swr() const = 0;
    virtual double alc() const = 0;
    virtual double powerMeter() const = 0;  // forward power, 0 to 1 of 100 W, while transmitting
    virtual RemoteResult sendMorse(const std::string& text) = 0;
    virtual RemoteResult stopMorse() = 0;
    virtual RemoteResult tune() = 0;  // an antenna tuning cycle, as the TUNE button
    virtual bool locked() const = 0;
    virtual bool onLine() const = 0;
    // The mode lock a program sets with \set_lock_mode: while it is on, mode requests of every
    // program change nothing.
    virtual bool modeLocked() const = 0;
    virtual void setModeLocked(bool on) = 0;

    // The servers say whose request runs now and who has gone; the hold and a client's queued
    // Morse go with their connection.
    void serving(RemoteClient c) { caller_ = c; }
    RemoteClient caller() const { return caller_; }
    virtual void clientLeft(RemoteClient c) = 0;
    virtual RemoteClient holder() const = 0;  // the connection holding push-to-talk, 0: none

private:
    RemoteClient caller_ = 0;
};
