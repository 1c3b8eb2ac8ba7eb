#pragma once
// The panel fixture with its radio port on the simulator instead of the scripted line.
#include "support/panel_fixture.h"
#include "support/sim_serial.h"

class SimulatorFixture : public PanelFixture {
protected:
    SimSerial line;

    // The window with radio port 1 open on the simulator and nothing recorded yet.
    DFrame& connectedToSimulator() {
        pf.radioDevice = &line;
        return connected();
    }
};
