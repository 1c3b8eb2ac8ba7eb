#pragma once
// One client's conversation with the panel over the network rig-control protocol: which
// frequency it addresses (A receive, B transmit), whether it asked for the long state
// report, whether it holds the transmitter. The radio is reached only through `RigPanel`,
// the panel's own operations.
#include <string>
#include <string_view>

#include "rigctl/rig_protocol.h"

class RigPanel {
public:
    virtual ~RigPanel() = default;
    virtual double frequency(bool b) const = 0;  // A receive, B transmit
    virtual int setFrequency(bool b, double hz) = 0;
    virtual int setSplitFrequency(double hz) = 0;
    virtual int mode() const = 0;
    virtual int filter() const = 0;
    virtual int setMode(int mode, int passband) = 0;  // passband 0: the mode's normal, -1: unchanged
    virtual bool split() const = 0;
    virtual int setSplit(bool on) = 0;
    virtual bool ptt() const = 0;
    virtual int setPtt(bool on) = 0;
    virtual bool onLine() const = 0;
};

class RigSession {
public:
    // The replies to every command of one request line.
    std::string handleLine(std::string_view line, RigPanel& panel);

    bool quit() const { return quit_; }
    bool holdsTransmitter() const { return keyed_; }
    void releasedTransmitter() { keyed_ = false; }

private:
    RigReply run(const RigRequest& r, RigPanel& panel);
    bool vfoB_ = false;
    bool chkVfo_ = false;
    bool keyed_ = false;
    bool quit_ = false;
};
