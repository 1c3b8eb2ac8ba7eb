#pragma once
// The panel as the network rig-control protocol sees it. Every change runs the operator's own
// operation (the lock, the command gate, the sender, the redraw, the band memory, the undo
// ring), with the panel's messages turned into the reply's result code.
#include "rigctl/rig_session.h"

class DFrame;

class PanelRig : public RigPanel {
public:
    explicit PanelRig(DFrame& d) : d(d) {}

    double frequency(bool b) const override;
    int setFrequency(bool b, double hz) override;
    int setSplitFrequency(double hz) override;
    int mode() const override;
    int filter() const override;
    int setMode(int mode, int passband) override;
    bool split() const override;
    int setSplit(bool on) override;
    bool ptt() const override;
    int setPtt(bool on) override;
    bool onLine() const override;

private:
    DFrame& d;
};
