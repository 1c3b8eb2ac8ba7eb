// Other programs working the radio through the panel: each request runs the operator's own
// operation against the scripted radio, and its refusals and failures come back as result
// codes, never as message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>

#include "remote/panel_remote.h"
#include "rigctl/rig_session.h"
#include "support/panel_fixture.h"

namespace {
class RemotePanelTest : public PanelFixture {
protected:
    DFrame& d = connected();
    PanelRemote rig{d};
    RigSession session;

    void SetUp() override {
        d.freq_a = d.freq_b = 14200000;
        d.vfo = 1;
        d.mode = USB;
        d.bpf = 3;
        pf.radio.clearRecord();
        rig.serving(kClient);
    }
    static constexpr RemoteClient kClient = 1;
    std::string ask(const std::string& line) { return session.handleLine(line, rig); }
    std::vector<int> sent(char letter) const { return pf.radio.values(letter); }
    // Runs the event loop until `done` or `ms` have passed.
    template <class F>
    static void pumpUntil(int ms, F done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};
}  // namespace

TEST_F(RemotePanelTest, FrequencyRequestsTuneAsTheOperatorDoes) {
    const int hist = d.hist_cur;
    EXPECT_EQ(ask("F 7074000.000000"), "RPRT 0\n");
    EXPECT_EQ(pf.radio.frequencies('R'), std::vector<long>{7074000});
    EXPECT_EQ(d.freq_a, 7074000);
    EXPECT_EQ(d.freq_b, 7074000);                             // simplex: transmit follows
    EXPECT_EQ(d.bands[d.FindBand(7074000)].freq_a, 7074000);  // the band memory keeps it
    EXPECT_NE(d.hist_cur, hist);                              // and the undo ring has it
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

TEST_F(RemotePanelTest, BadRequestsChangeNothing) {
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"F 29000", "RPRT -1\n"},     // below the tunable range
        {"F 30000001", "RPRT -1\n"},  // above it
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

TEST_F(RemotePanelTest, ModeRequestsTakeTheNearestFilter) {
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

TEST_F(RemotePanelTest, RefusalsAndFailuresComeBackAsResultCodes) {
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

TEST_F(RemotePanelTest, PushToTalkIsTheSpaceBar) {
    EXPECT_EQ(ask("T 1 t"), "RPRT 0\n1\n");
    EXPECT_EQ(sent('x'), std::vector<int>{1});
    EXPECT_EQ(rig.holder(), kClient);
    EXPECT_EQ(ask("T 1"), "RPRT 0\n");  // already held: nothing more is sent
    EXPECT_EQ(ask("T 0 t"), "RPRT 0\n0\n");
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(rig.holder(), 0u);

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
    EXPECT_EQ(panel().spacebar, 0);
    EXPECT_EQ(rig.holder(), 0u);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanelTest, FrequencyBIsTheTransmitterAndTheOperatorsKeysStayOnTheirFrequency) {
    constexpr unsigned kUp = 38;
    d.fClick = 3;  // the operator's keys tune the receiver
    // Simplex: B is kept for the split, the receiver stays and nothing is sent.
    EXPECT_EQ(ask("V VFOB F 14080000 V VFOA f V VFOB f"),
              "RPRT 0\nRPRT 0\nRPRT 0\n14200000\nRPRT 0\n14080000\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 14200000);
    // The split the client switches on transmits there.
    EXPECT_EQ(ask("S 1 VFOB"), "RPRT 0\n");
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{14080000});
    EXPECT_EQ(d.freq_b, 14080000);
    EXPECT_EQ(d.freq_a, 14200000);

    // In split, as WSJT-X sets its transmit frequency: B is sent, A and the keys stay.
    pf.radio.clearRecord();
    EXPECT_EQ(ask("V VFOB F 14076000 f V VFOA f"), "RPRT 0\nRPRT 0\n14076000\nRPRT 0\n14200000\n");
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{14076000});
    EXPECT_TRUE(pf.radio.frequencies('R').empty());
    EXPECT_EQ(d.fClick, 3);
    pf.radio.clearRecord();
    d.EvKeyDown(kUp, 1, 0);
    EXPECT_FALSE(pf.radio.frequencies('R').empty());
    EXPECT_TRUE(pf.radio.frequencies('T').empty());
    EXPECT_NE(d.freq_a, 14200000);
    EXPECT_EQ(d.freq_b, 14076000);

    // A receive frequency from a client does not take the keys from B either.
    d.fClick = 4;
    EXPECT_EQ(ask("V VFOA F 14074000"), "RPRT 0\nRPRT 0\n");
    EXPECT_EQ(d.fClick, 4);

    // The transmit VFO named without a split is the one reported.
    EXPECT_EQ(ask("S 0 VFOB s"), "RPRT 0\n0\nVFOB\n");
    EXPECT_EQ(ask("S 0 VFOA s"), "RPRT 0\n0\nVFOA\n");
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanelTest, DataModesAreTheSidebandsWithADataFilter) {
    const struct {
        const char* line;
        const char* reply;
        int mode, bpf;
        bool sends;
    } cases[] = {
        {"M PKTUSB -1 m", "RPRT 0\nPKTUSB\n3000\n", USB, 10, true},
        {"M PKTUSB 0", "RPRT 0\n", USB, 10, false},
        {"M PKTLSB 1200 m", "RPRT 0\nPKTLSB\n1500\n", LSB, 11, true},
        {"X PKTLSB -1 x", "RPRT 0\nPKTLSB\n1500\n", LSB, 11, false},  // the same mode for transmit
        {"X LSB 2400", "RPRT 0\n", LSB, 3, true},                     // another: the mode changes
        {"X LSB 2700 m", "RPRT 0\nLSB\n2400\n", LSB, 3, false},       // same mode: the filter stays
        {"X USB -1 x", "RPRT 0\nUSB\n2400\n", USB, 3, true},
        {"M CW 500 X CW -1", "RPRT 0\nRPRT 0\n", CW, 7, true},
        {"X CW 200", "RPRT 0\n", CW, 7, false},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        EXPECT_EQ(ask(c.line), c.reply) << c.line;
        EXPECT_EQ(pf.radio.frames.empty(), !c.sends) << c.line;
        EXPECT_EQ(d.mode, c.mode) << c.line;
        EXPECT_EQ(d.bpf, c.bpf) << c.line;
    }
    pf.radio.clearRecord();
    EXPECT_EQ(ask("M PKTUSB -1"), "RPRT 0\n");
    EXPECT_EQ(sent('M'), std::vector<int>{USB});
    ASSERT_FALSE(sent('B').empty());
    EXPECT_EQ(sent('B').back(), 10);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanelTest, OnlyADialogEditingTheSameSettingRefuses) {
    QMessageBox version(QMessageBox::NoIcon, "Version", "zt640");
    version.setWindowModality(Qt::ApplicationModal);
    version.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &version);
    EXPECT_EQ(ask("F 7074000 T 1 t T 0 M LSB 0"), "RPRT 0\nRPRT 0\n1\nRPRT 0\nRPRT 0\n");
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    version.hide();

    QInputDialog entry;
    entry.setWindowTitle("Transmit Frequency");
    markDialogKind(entry, DialogKind::Frequency);
    entry.setWindowModality(Qt::ApplicationModal);
    entry.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &entry);
    pf.radio.clearRecord();
    EXPECT_EQ(ask("F 7076000 I 7076000 S 1 VFOB T 1 T 0"), "RPRT -9\nRPRT -9\nRPRT -9\nRPRT 0\nRPRT 0\n");
    EXPECT_EQ(pf.radio.letters(), "xx");
    entry.hide();
    EXPECT_EQ(d.freq_a, 7074000);
}

TEST_F(RemotePanelTest, RitLevelsMorseAndTheLockGoThroughThePanel) {
    // RIT as the slide bar sends it: 100 Hz steps from 800 Hz out, 10 Hz steps inside.
    EXPECT_EQ(ask("J 1234 j"), "RPRT 0\n1200\n");
    EXPECT_EQ(sent('J'), std::vector<int>{12});
    EXPECT_EQ(ask("J -795 j J -9900 +j"), "RPRT 0\n-790\nRPRT 0\nget_rit:\nRIT: -9900\nRPRT 0\n");
    EXPECT_EQ(sent('j'), std::vector<int>{256 - 79});  // a signed byte
    EXPECT_EQ(d.rit, -9900);

    d.dbm = -73;  // 3 dB over S9
    d.vswr = 1.5f;
    EXPECT_EQ(ask("l STRENGTH +l SWR l RFPOWER_METER"),
              "3\nget_level: SWR\n1.500000\nRPRT 0\n0.000000\n");  // no forward power on receive
    EXPECT_EQ(ask("L RFPOWER 0.5 l RFPOWER"), "RPRT 0\n0.505051\n");
    EXPECT_EQ(sent('W'), std::vector<int>{51});
    EXPECT_EQ(d.pwr_out, 51);
    d.Rx_Tx = 1;
    d.fwd_pwr = 50;
    d.alc = 10;
    EXPECT_EQ(ask("l RFPOWER_METER l ALC"), "0.255000\n0.500000\n");
    d.Rx_Tx = 0;
    d.mode = AM;
    pf.radio.clearRecord();
    EXPECT_EQ(ask("L RFPOWER 0,0"), "RPRT 0\n");  // AM's floor is 5 W
    EXPECT_EQ(sent('W'), std::vector<int>{5});

    // Morse only in CW, through the keyer as a CW buffer is sent.
    d.mode = USB;
    pf.radio.clearRecord();
    EXPECT_EQ(ask("b CQ"), "RPRT -9\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    d.mode = CW;
    EXPECT_EQ(ask("b te e"), "RPRT 0\n");
    EXPECT_EQ(sent('v'), (std::vector<int>{1, 2, 0, 2, 3, 0, 2}));
    pf.radio.clearRecord();
    EXPECT_EQ(ask("\\stop_morse"), "RPRT 0\n");
    EXPECT_EQ(sent('v'), std::vector<int>{4});

    EXPECT_EQ(ask("\\get_lock_mode"), "0\nRPRT 0\n");
    d.lockit = 1;
    EXPECT_EQ(ask("+\\get_lock_mode J 0 L RFPOWER 1 b E"),
              "get_lock_mode:\nLocked: 1\nRPRT 0\nRPRT -9\nRPRT -9\nRPRT -9\n");
    d.lockit = 0;
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RemotePanelTest, PushToTalkHeldPastTheTimeOutIsReleased) {
    d.rig_settings.ptt_timeout = 1;
    ASSERT_EQ(ask("T 1"), "RPRT 0\n");
    QElapsedTimer clock;
    clock.start();
    pumpUntil(5000, [&] { return sent('x').size() == 2; });
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(ask("t"), "0\n");
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_NE(pf.dlg.shown[0].text.find("1 seconds"), std::string::npos);

    // Released in time, or with no time-out, nothing more happens.
    d.rig_settings.ptt_timeout = 0;
    pf.radio.clearRecord();
    EXPECT_EQ(ask("T 1"), "RPRT 0\n");
    pumpUntil(1200, [] { return false; });
    EXPECT_EQ(ask("t T 0"), "1\nRPRT 0\n");
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(pf.dlg.shown.size(), 1u);
}
