#pragma once
// The panel on radio port 1 answering rig-control requests through a session of its own: A and
// B on 14.2 MHz, VFO A, USB, nothing recorded yet.
#include <string>

#include "remote/panel_remote.h"
#include "rigctl/rules/rig_session.h"
#include "support/panel_fixture.h"

class PanelRigFixture : public PanelFixture {
protected:
    DFrame& d = connected();
    PanelRemote rig{d};
    RigSession session;

    void SetUp() override {
        d.freq_a = d.freq_b = 14200000;
        d.vfo = vfo::Simplex;
        d.mode = USB;
        pf.radio.clearRecord();
    }
    // The reply to one request line.
    std::string ask(const std::string& line) { return session.handleLine(line, rig); }
};
