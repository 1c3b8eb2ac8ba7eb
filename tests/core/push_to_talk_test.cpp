// The space bar's push-to-talk, from the keyboard and from another program: every way a hold
// ends sends the key-up of what was keyed, and nothing the transmit gate turns away gets in
// between the press and the telemetry's confirmation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <functional>
#include <string>
#include <vector>

#include "remote/panel_remote.h"
#include "rigctl/rig_session.h"
#include "support/panel_fixture.h"

namespace {
constexpr unsigned kSpace = 32;

class PushToTalk : public PanelFixture {
protected:
    DFrame& d = connected();
    PanelRemote rig{d};
    RigSession session;

    void SetUp() override {
        d.freq_a = d.freq_b = 14200000;
        d.vfo = 1;
        d.mode = USB;
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
    }
    std::string ask(const std::string& line) { return session.handleLine(line, rig); }
    std::string wire() const { return pf.radio.wire(); }
    void loseFocus() {
        QFocusEvent e(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(d.centralWidget(), &e);
    }
};

class SessionEnd : public PanelFixture {};
}  // namespace

TEST_F(PushToTalk, NothingGatedGetsInBeforeTheTelemetryConfirms) {
    // Keyed over the network, the telemetry not yet saying "transmitting".
    ASSERT_EQ(ask("T 1"), "RPRT 0\n");
    EXPECT_EQ(ask("M CW 0"), "RPRT -9\n");
    EXPECT_EQ(ask("F 7074000"), "RPRT -9\n");  // the sender turns it away in simplex
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(ask("T 0"), "RPRT 0\n");
    EXPECT_EQ(wire(), "x1 x0");

    // Keyed from the keyboard: the operator's mode change is refused with the message.
    pf.radio.clearRecord();
    d.EvKeyDown(kSpace, 1, 0);
    d.UpdateMode(LSB);
    EXPECT_EQ(d.mode, USB);
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to change this parameter\nwhile the radio is transmitting.");
    d.EvKeyUp(kSpace, 1, 0);
    EXPECT_EQ(wire(), "x1 x0");
    d.UpdateMode(LSB);  // released: allowed again
    EXPECT_EQ(d.mode, LSB);
}

TEST_F(PushToTalk, TheReleaseUndoesWhatWasKeyedWhateverTheModeIsNow) {
    const struct {
        int keyedIn, releasedIn;
        bool fromNetwork;
        const char* wire;
    } cases[] = {
        {USB, CW, true, "x1 x0"},
        {USB, CW, false, "x1 x0"},
        {CW, USB, false, "k1 k0"},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        d.mode = c.keyedIn;
        if (c.fromNetwork)
            ASSERT_EQ(ask("T 1"), "RPRT 0\n");
        else
            d.EvKeyDown(kSpace, 1, 0);
        d.mode = c.releasedIn;  // as a setting recalled by a path outside the gate
        if (c.fromNetwork)
            EXPECT_EQ(ask("T 0"), "RPRT 0\n");
        else
            d.EvKeyUp(kSpace, 1, 0);
        EXPECT_EQ(wire(), c.wire) << c.keyedIn << " " << c.releasedIn;
        EXPECT_FALSE(d.transmitting());
    }
}

TEST_F(PushToTalk, FocusLostWhileSpaceIsHeldReleasesOnlyTheKeyboardsHold) {
    d.EvKeyDown(kSpace, 1, 0);
    loseFocus();  // a message box or another window takes the key-up
    EXPECT_EQ(wire(), "x1 x0");
    EXPECT_EQ(panel().spacebar, 0);
    d.EvKeyUp(kSpace, 1, 0);  // a late key-up sends nothing more
    EXPECT_EQ(wire(), "x1 x0");

    // A station program keeps its hold while the operator works in its window.
    pf.radio.clearRecord();
    ASSERT_EQ(ask("T 1"), "RPRT 0\n");
    loseFocus();
    EXPECT_EQ(wire(), "x1");
    EXPECT_EQ(ask("t"), "1\n");
    EXPECT_EQ(ask("T 0"), "RPRT 0\n");
    EXPECT_EQ(wire(), "x1 x0");
}

TEST_F(SessionEnd, ReleasesTheTransmitterBeforeThePortCloses) {
    using Keying = std::function<void(DFrame&, RigSession&, PanelRemote&)>;
    const auto space = [](DFrame& d, RigSession&, PanelRemote&) { d.EvKeyDown(kSpace, 1, 0); };
    const auto network = [](DFrame&, RigSession& s, PanelRemote& r) {
        ASSERT_EQ(s.handleLine("T 1", r), "RPRT 0\n");
    };
    const struct {
        const char* how;
        Keying key;
        const char* wire;
    } cases[] = {
        {"space", space, "x1 x0"},
        {"network", network, "x1 x0"},
        {"network, then CW",
         [&](DFrame& d, RigSession& s, PanelRemote& r) {
             network(d, s, r);
             d.mode = CW;
         },
         "x1 x0"},
        {"spotting tone",
         [&](DFrame& d, RigSession& s, PanelRemote& r) {
             d.mode = CW;
             space(d, s, r);
         },
         "k1 k0"},
        {"constant tune", [](DFrame& d, RigSession&, PanelRemote&) { d.const_tune = 1; }, "x0"},
        {"telemetry only", [](DFrame& d, RigSession&, PanelRemote&) { d.Rx_Tx = 1; }, "x0"},
        {"nothing held", [](DFrame&, RigSession&, PanelRemote&) {}, ""},
    };
    for (const auto& c : cases) {
        for (const bool byQuit : {true, false}) {
            DFrame& d = connected();
            d.mode = USB;
            PanelRemote rig{d};
            RigSession session;
            c.key(d, session, rig);
            if (byQuit) d.CmQuit();
            exitPanel();  // window close and the termination signals end here too
            EXPECT_EQ(pf.radio.wire(), c.wire) << c.how << (byQuit ? ", Quit" : ", window closed");
            EXPECT_FALSE(pf.radio.opened);
        }
    }
}
