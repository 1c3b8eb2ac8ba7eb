#pragma once
// One client's conversation with the panel over the network rig-control protocol: which
// frequency it addresses (A receive, B transmit), whether it asked for the long state
// report, whether it holds the transmitter. The radio is reached only through `RigPanel`,
// the panel's own operations.
#include <span>
#include <string>
#include <string_view>

#include "rigctl/rig_modes.h"
#include "rigctl/rig_protocol.h"

class RigPanel {
public:
    virtual ~RigPanel() = default;
    // A the receive frequency, B the transmit frequency. Without a split the radio transmits
    // on A; B then is only stored, for when a split is switched on.
    virtual double frequency(bool b) const = 0;
    virtual int setFrequency(bool b, double hz) = 0;
    virtual int mode() const = 0;
    virtual int filter() const = 0;
    virtual int setMode(RigMode mode, int passband) = 0;  // passband 0: the mode's normal, -1: unchanged
    virtual bool split() const = 0;
    virtual int setSplit(bool on) = 0;
    virtual bool ptt() const = 0;
    virtual int setPtt(bool on) = 0;
    virtual int rit() const = 0;
    virtual int setRit(int hz) = 0;
    // The meters: dB over S9, and fractions of full scale (VSWR as a ratio).
    virtual int strength() const = 0;
    virtual double power() const = 0;  // the power setting, 0 to 1 of the power bar
    virtual int setPower(double fraction) = 0;
    virtual double swr() const = 0;
    virtual double alc() const = 0;
    virtual double powerMeter() const = 0;  // forward power, 0 to 1 of 100 W, while transmitting
    virtual int sendMorse(const std::string& text) = 0;
    virtual int stopMorse() = 0;
    virtual int tune() = 0;  // an antenna tuning cycle, as the TUNE button
    virtual bool locked() const = 0;
    virtual bool onLine() const = 0;
    // The mode lock a program sets with \set_lock_mode: while it is on, mode requests of every
    // program change nothing.
    virtual bool modeLocked() const = 0;
    virtual void setModeLocked(bool on) = 0;
};

// One connection's own protocol state: the VFO its `f`/`F` address, the VFO option, whether
// it asked \chk_vfo, the name it gave with \client_version. Nothing one client sets changes
// how another's requests are read or answered.
class RigSession {
public:
    // The replies to every command of one request line.
    std::string handleLine(std::string_view line, RigPanel& panel);

    bool quit() const { return quit_; }
    bool holdsTransmitter() const { return keyed_; }
    void releasedTransmitter() { keyed_ = false; }

    // Every command served, one row each: how it is read and answered, and what it does.
    static std::span<const RigCommand> commands();

private:
    RigReply run(const RigRequest& r, RigPanel& panel);
    RigReply level(const RigRequest& r, RigPanel& panel);
    bool addressesB(const RigRequest& r, RigPanel& panel) const;
    bool vfoB_ = false;
    bool txVfoB_ = false;  // the transmit VFO the client named last, reported without a split
    bool chkVfo_ = false;
    bool vfoOpt_ = false;  // \set_vfo_opt 1: a VFO name before the arguments of each command
    bool keyed_ = false;
    bool quit_ = false;
    std::string clientVersion_;
};
