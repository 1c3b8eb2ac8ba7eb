#pragma once
// The panel on radio port 1 as the tests of its network servers begin: both VFOs on one
// frequency, receiving on A in USB through band-pass filter 3.
#include <vector>

#include "support/panel_fixture.h"

class ServerFixture : public PanelFixture {
protected:
    DFrame& d = connected();
    quint16 port = 0;  // where the server under test listens

    void tuneTo(i32 hz) {
        d.freq_a = d.freq_b = hz;
        d.vfo = 1;
        d.mode = USB;
        d.bpf = 3;
    }
    // The values sent to the radio with `letter`, in order.
    std::vector<int> sent(char letter) const { return pf.radio.values(letter); }
};
