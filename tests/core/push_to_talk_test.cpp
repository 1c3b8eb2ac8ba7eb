// The space bar's push-to-talk, from the keyboard and from another program: every way a hold
// ends sends the key-up of what was keyed, and nothing the transmit gate turns away gets in
// between the press and the telemetry's confirmation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <functional>
#include <string>
#include <vector>

#include "support/panel_rig_fixture.h"

namespace {
constexpr unsigned kSpace = 32;

class PushToTalk : public PanelRigFixture {
protected:
    void SetUp() override {
        PanelRigFixture::SetUp();
        pf.dlg.shown.clear();
    }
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

TEST_F(PushToTalk, EveryReleaseUnkeysARadioThatTransmitsWithNothingHeldHere) {
    const auto networkRelease = [&] { EXPECT_EQ(ask("T 0"), "RPRT 0\n"); };
    const auto spaceUp = [&] { d.EvKeyUp(kSpace, 1, 0); };
    const struct {
        const char* what;
        int mode, constTune, rxTx;
        const char* wire;
    } cases[] = {
        {"on the air, nothing held", USB, 0, 1, "x0"},
        {"on the air in FM", FM, 0, 1, "x0"},
        {"receiving", USB, 0, 0, ""},
        {"the keyer's Morse", CW, 0, 1, ""},
        {"constant tune", USB, 1, 1, ""},
    };
    for (const auto& c : cases) {
        for (const bool fromNetwork : {true, false}) {
            pf.radio.clearRecord();
            d.mode = c.mode;
            d.const_tune = c.constTune;
            d.Rx_Tx = c.rxTx;
            if (fromNetwork)
                networkRelease();
            else
                spaceUp();
            EXPECT_EQ(wire(), c.wire) << c.what << (fromNetwork ? ", T 0" : ", Space");
        }
    }
    d.const_tune = 0;

    // A hold of the spotting tone in CW, the mode changed and the radio on the air: both go.
    pf.radio.clearRecord();
    d.Rx_Tx = 0;
    d.mode = CW;
    d.EvKeyDown(kSpace, 1, 0);
    d.mode = USB;
    d.Rx_Tx = 1;
    d.EvKeyUp(kSpace, 1, 0);
    EXPECT_EQ(wire(), "k1 k0 x0");
}

TEST_F(PushToTalk, AReleaseTheLinkLostGoesFirstOnceTheLinkIsBack) {
    d.first_reinit = false;  // on line long since
    ASSERT_EQ(ask("T 1"), "RPRT 0\n");
    pf.radio.opened = false;  // the link goes: nothing written reaches the radio
    EXPECT_NE(ask("T 0"), "RPRT 0\n") << "a release that went nowhere is no success";
    EXPECT_EQ(wire(), "x1");
    d.UpdateMode(LSB);  // meanwhile nothing holds the key here
    EXPECT_EQ(wire(), "x1");

    pf.radio.opened = true;  // back: the operator's next step is preceded by the release
    testing::internal::CaptureStderr();
    d.EvKeyDown(38, 0, 0);
    d.EvKeyUp(38, 0, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_GE(pf.radio.frames.size(), 3u);
    EXPECT_EQ(wire().substr(0, 6), "x1 x0 ") << wire();
    EXPECT_NE(said.find("release"), std::string::npos) << said;
    pf.radio.clearRecord();
    d.EvKeyDown(38, 0, 0);
    d.EvKeyUp(38, 0, 0);
    EXPECT_EQ(pf.radio.values('x').size(), 0u) << "delivered once: " << wire();

    // Lost again, and the link's return is the radio's telemetry: the re-initialisation
    // starts with the release.
    pf.radio.clearRecord();
    ASSERT_EQ(ask("T 1"), "RPRT 0\n");
    pf.radio.opened = false;
    ask("T 0");
    d.goOffline();
    pf.radio.opened = true;
    pf.radio.queue(150);  // forward power
    d.EvTimer(timer_id::Telemetry);
    ASSERT_GE(pf.radio.frames.size(), 3u);
    EXPECT_EQ(wire().substr(0, 9), "x1 x0 d0 ") << wire();

    // Owed until the radio takes it: a radio that does not answer leaves it owed.
    pf.radio.clearRecord();
    ASSERT_EQ(ask("T 1"), "RPRT 0\n");
    pf.radio.onFrame = ScriptedSerial::silent();
    ask("T 0");
    pf.radio.onFrame = ScriptedSerial::acknowledgeAll();
    pf.radio.clearRecord();
    ASSERT_EQ(d.Send_cmd('W', 50), 1);
    EXPECT_EQ(wire(), "x0 W50");
}

TEST_F(SessionEnd, ThePanelStartedOnATransmittingRadioReleasesIt) {
    const struct {
        const char* what;
        int firstByte;
        bool spaceHeld;
        const char* wireStart;
    } cases[] = {
        {"forward power", 150, false, "x0 d0 "},          {"ALC", 133, false, "x0 d0 "},
        {"reflected power", 195, false, "x0 d0 "},        {"a signal level", 73, false, "d0 "},
        {"the operator's own hold", 150, true, "x1 d0 "},
    };
    for (const auto& c : cases) {
        DFrame& d = connected();
        d.mode = USB;
        if (c.spaceHeld) d.EvKeyDown(kSpace, 1, 0);
        testing::internal::CaptureStderr();
        pf.radio.queue(c.firstByte);
        d.EvTimer(timer_id::Telemetry);
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string wire = pf.radio.wire();
        EXPECT_EQ(wire.substr(0, std::string(c.wireStart).size()), c.wireStart) << c.what << ": " << wire;
        const bool released = std::string(c.wireStart).rfind("x0", 0) == 0;
        EXPECT_EQ(said.find("transmitting at start-up") != std::string::npos, released)
            << c.what << ": " << said;

        // Only at start-up: a later return of the link leaves a transmission it finds alone.
        d.goOffline();
        pf.radio.clearRecord();
        pf.radio.queue(150);
        d.EvTimer(timer_id::Telemetry);
        EXPECT_EQ(pf.radio.wire().substr(0, 3), "d0 ") << c.what << ": " << pf.radio.wire();
        exitPanel();
    }
}
