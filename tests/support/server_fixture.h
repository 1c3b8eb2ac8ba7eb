#pragma once
// The panel on radio port 1 as the tests of its network servers begin: both VFOs on one
// frequency, receiving on A in USB through band-pass filter 3.
#include <vector>

#include "remote/remote_server.h"
#include "support/panel_fixture.h"

class ServerFixture : public PanelFixture {
protected:
    DFrame& d = connected();
    quint16 port = 0;  // where the server under test listens

    void tuneTo(i32 hz) {
        d.freq_a = d.freq_b = hz;
        d.vfo = vfo::Simplex;
        d.mode = USB;
        d.bpf = 3;
    }
    // Rig control, then the XML-RPC server, started on a free port, which `port` then holds.
    void serveRigControl() {
        d.rig_settings.port = 0;  // any free port
        d.startRigControl();
        ASSERT_TRUE(d.rigControlOn());
        port = d.rigServer()->port();
    }
    void serveFlrig() {
        d.rig_settings.flrig_port = 0;
        d.startFlrig();
        ASSERT_TRUE(d.flrigOn());
        port = d.flrigServer()->port();
    }
    // The values sent to the radio with `letter`, in order.
    std::vector<int> sent(char letter) const { return pf.radio.values(letter); }
};
