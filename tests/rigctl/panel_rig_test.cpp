// Other programs working the radio through the panel: each request runs the operator's own
// operation against the scripted radio, and its refusals and failures come back as result
// codes, never as message boxes.
#include <gtest/gtest.h>

#include "rigctl/panel_rig.h"
#include "support/panel_fixture.h"

namespace {
class RemotePanel : public PanelFixture {
protected:
    DFrame& d = connected();
    PanelRig rig{d};
    RigSession session;

    void SetUp() override {
        d.freq_a = d.freq_b = 14200000;
        d.vfo = 1;
        d.mode = USB;
        d.bpf = 3;
        pf.radio.clearRecord();
    }
    std::string ask(const std::string& line) { return session.handleLine(line, rig); }
    std::vector<int> sent(char letter) const { return pf.radio.values(letter); }
};
}  // namespace

TEST_F(RemotePanel, FrequencyRequestsTuneAsTheOperatorDoes) {
    const int hist = d.hist_cur;
    EXPECT_EQ(ask("F 7074000.000000"), "RPRT 0\n");
    EXPECT_EQ(pf.radio.frequencies('R'), std::vector<long>{7074000});
    EXPECT_EQ(d.freq_a, 7074000);
    EXPECT_EQ(d.freq_b, 7074000);  // simplex: transmit follows
    EXPECT_EQ(d.bands[d.FindBand(7074000)].freq_a, 7074000);  // the band memory keeps it
    EXPECT_NE(d.hist_cur, hist);                                // and the undo ring has it
    EXPECT_EQ(ask("f"), "7074000\n");

    // Frequency B in split: the transmit frequency, leaving the receiver where it is.
    pf.radio.clearRecord();
    ASSERT_EQ(ask("S 1 VFOB"), "RPRT 0\n");
    EXPECT_EQ(sent('F'), std::vector<int>{4});
    pf.radio.clearRecord();
    EXPECT_EQ(ask("I 7076000 i"), "RPRT 0\n7076000\n");
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{7076000});
    EXPECT_EQ(d.freq_a, 7074000);
    EXPECT_EQ(ask("s"), "1\nVFOB\n");
    EXPECT_EQ(ask("V VFOB f V VFOA f"), "RPRT 0\n7076000\nRPRT 0\n7074000\n");

    ASSERT_EQ(ask("S 0 VFOA"), "RPRT 0\n");
    EXPECT_EQ(d.vfo, 1);
    // Without a split the radio transmits on A: B is kept for the next split, A stays.
    pf.radio.clearRecord();
    EXPECT_EQ(ask("I 7080000 i f"), "RPRT 0\n7080000\n7074000\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanel, BadRequestsChangeNothing) {
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"F 29000", "RPRT -1\n"},            // below the tunable range
        {"F 30000001", "RPRT -1\n"},         // above it
        {"F abc", "RPRT -1\n"},
        {"F", "RPRT -1\n"},
        {"M RTTY 0", "RPRT -1\n"},
        {"M CWR 500", "RPRT -1\n"},
        {"M USB wide", "RPRT -1\n"},
        {"S 1 VFOA", "RPRT -1\n"},  // in split the radio transmits on B only
        {"S 2 VFOB", "RPRT -1\n"},
        {"V VFOC", "RPRT -1\n"},
        {"T 4", "RPRT -1\n"},
        {"\\set_level AF 0.5", "RPRT -11\n"},  // not a level that can be set
        {"l AF", "RPRT -1\n"},
        {"L RFPOWER 1.5", "RPRT -1\n"},
        {"J 9910", "RPRT -1\n"},
        {"U NB 1", "RPRT -11\n"},
        {"\\set_conf x y", "RPRT -4\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(ask(c.line), c.reply) << c.line;
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 14200000);
}

TEST_F(RemotePanel, ModeRequestsTakeTheNearestFilter) {
    EXPECT_EQ(ask("M CW 500"), "RPRT 0\n");
    EXPECT_EQ(sent('M'), std::vector<int>{CW});
    EXPECT_EQ(d.bpf, 7);
    EXPECT_EQ(ask("m"), "CW\n500\n");
    pf.radio.clearRecord();
    EXPECT_EQ(ask("M CW 250"), "RPRT 0\n");  // the mode stands: only the filter changes
    EXPECT_EQ(pf.radio.letters(), "BI");
    EXPECT_EQ(d.bpf, 8);
    pf.radio.clearRecord();
    EXPECT_EQ(ask("M CW -1 M CW 0"), "RPRT 0\nRPRT 0\n");  // unchanged, and the mode's normal
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(ask("M AM 2400 m"), "RPRT 0\nAM\n6000\n");
    EXPECT_EQ(ask("M LSB 2700 m"), "RPRT 0\nLSB\n2700\n");
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanel, RefusalsAndFailuresComeBackAsResultCodes) {
    d.lockit = 1;
    EXPECT_EQ(ask("F 7074000 M CW 500 S 1 VFOB T 1"), "RPRT -9\nRPRT -9\nRPRT -9\nRPRT -9\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    d.lockit = 0;

    d.Rx_Tx = 1;  // transmitting in simplex: the sender refuses a new frequency, the gate a mode
    EXPECT_EQ(ask("F 7074000 M CW 500"), "RPRT -9\nRPRT -9\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    d.Rx_Tx = 0;

    pf.radio.onFrame = ScriptedSerial::refuse("RM");
    EXPECT_EQ(ask("F 7074000"), "RPRT -6\n");
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(ask("M CW 500"), "RPRT -6\n");
    EXPECT_EQ(d.mode, USB);

    // A request while another is answered (a panel message box open) is turned away.
    DFrame::RemoteRequest other;
    d.remote = &other;
    EXPECT_EQ(ask("F 7074000"), "RPRT -9\n");
    d.remote = nullptr;
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanel, PushToTalkIsTheSpaceBar) {
    EXPECT_EQ(ask("T 1 t"), "RPRT 0\n1\n");
    EXPECT_EQ(sent('x'), std::vector<int>{1});
    EXPECT_TRUE(session.holdsTransmitter());
    EXPECT_EQ(ask("T 1"), "RPRT 0\n");  // already held: nothing more is sent
    EXPECT_EQ(ask("T 0 t"), "RPRT 0\n0\n");
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_FALSE(session.holdsTransmitter());

    // In CW the space bar gives the spotting tone, not the transmitter.
    pf.radio.clearRecord();
    d.mode = CW;
    EXPECT_EQ(ask("T 1"), "RPRT -9\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    d.mode = USB;

    // A press the radio does not acknowledge is released at once.
    pf.radio.onFrame = ScriptedSerial::refuse("x");
    EXPECT_EQ(ask("T 1"), "RPRT -6\n");
    ASSERT_FALSE(sent('x').empty());
    EXPECT_EQ(sent('x').front(), 1);
    EXPECT_EQ(sent('x').back(), 0);
    EXPECT_EQ(g.spacebar, 0);
    EXPECT_FALSE(session.holdsTransmitter());
    EXPECT_TRUE(pf.dlg.shown.empty());
}
