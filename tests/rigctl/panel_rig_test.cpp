// Other programs working the radio through the panel: each request runs the operator's own
// operation against the scripted radio, and its refusals and failures come back as result
// codes, never as message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <map>
#include <sstream>

#include "support/event_loop.h"
#include "support/panel_rig_fixture.h"

namespace {
class RemotePanelTest : public PanelRigFixture {
protected:
    void SetUp() override {
        PanelRigFixture::SetUp();
        d.bpf = 3;
        rig.serving(kClient);
    }
    static constexpr RemoteClient kClient = 1;
    std::vector<int> sent(char letter) const { return pf.radio.values(letter); }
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
    EXPECT_EQ(d.vfo, vfo::Simplex);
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
    spinUntil([&] { return sent('x').size() == 2; }, 5000);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(ask("t"), "0\n");
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_NE(pf.dlg.shown[0].text.find("1 seconds"), std::string::npos);

    // Released in time, or with no time-out, nothing more happens.
    d.rig_settings.ptt_timeout = 0;
    pf.radio.clearRecord();
    EXPECT_EQ(ask("T 1"), "RPRT 0\n");
    spinUntil([] { return false; }, 1200);
    EXPECT_EQ(ask("t T 0"), "1\nRPRT 0\n");
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(pf.dlg.shown.size(), 1u);
}

// The commands of today's clients (Hamlib 4.6 and later, WSJT-X 3.0, CQRLOG, Log4OM), answered
// as Hamlib's rig daemon answers them.
TEST_F(RemotePanelTest, TodaysClientsCommandsAreAnsweredAsTheDaemonAnswers) {
    d.vswr = 0;  // receiving: the transmit meter has no reading
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"\\get_vfo_info VFOA", "14200000\nUSB\n2400\n0\n0\n"},
        {"+\\get_vfo_info VFOB",
         "get_vfo_info: VFOB\nFreq: 14200000\nMode: USB\nWidth: 2400\nSplit: 0\nSatMode: 0\nRPRT 0\n"},
        {"\\get_vfo_info VFOC", "RPRT -1\n"},
        {"\\get_vfo_info", "RPRT -1\n"},
        {"\\set_powerstat 1", "RPRT 0\n"},
        {"\\set_powerstat 0", "RPRT -11\n"},  // off and standby are not the panel's to do
        {"+\\set_powerstat 2", "set_powerstat: 2\nRPRT -11\n"},
        {"\\set_powerstat on", "RPRT -1\n"},
        {"\\client_version 3.0.1", "3.0.1\nRPRT 0\n"},
        {"+\\client_version 3.0.1", "client_version: 3.0.1\nVersion: 3.0.1\nRPRT 0\n"},
        {"\\get_vfo_list", "VFOA VFOB \n"},
        {"+\\get_vfo_list", "get_vfo_list:\nVFOs: VFOA VFOB \nRPRT 0\n"},
        // The power bar: 1 W at 0, 100 W at 1.
        {"\\power2mW 0.500 14074000 USB", "50500\n"},
        {"\\power2mW 0 7074000 PKTUSB", "1000\n"},
        {"+\\power2mW 1.000 14074000 USB", "power2mW: 1.000 14074000 USB\nPower mW: 100000\nRPRT 0\n"},
        {"\\power2mW 1.5 14074000 USB", "RPRT -1\n"},
        {"\\power2mW 0.5 50000000 USB", "RPRT -1\n"},  // not a frequency the radio tunes
        {"\\power2mW 0.5 14074000 RTTY", "RPRT -1\n"},
        {"\\mW2power 50500 14074000 USB", "0.500000\n"},
        {"\\mW2power 200000 14074000 USB", "1.000000\n"},
        {"\\mW2power 0 14074000 USB", "RPRT -1\n"},
        {"l SWR", "1.000000\n"},  // never below 1, an impossible VSWR
        {"l RFPOWER_METER_WATTS", "0.000000\n"},
        {"+l RFPOWER_METER_WATTS", "get_level: RFPOWER_METER_WATTS\n0.000000\nRPRT 0\n"},
        {"G XCHG", "RPRT -11\n"},  // an operation the radio lacks
        {"G NOTHING", "RPRT -1\n"},
        // Not served, answered at once rather than left to the client's time-out.
        {"+\\stream_caps", "RPRT -4\n"},
        {"\\halt", "RPRT -4\n"},
        {"\\set_lock_mode x", "RPRT -1\n"},
        {"\\set_vfo_opt 2", "RPRT -1\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(ask(c.line), c.reply) << c.line;

    d.Rx_Tx = 1;  // 25.5 W out: half of the 51 W set
    d.fwd_pwr = 50;
    d.pwr_out = 51;
    d.vswr = 1.4f;
    EXPECT_EQ(ask("l RFPOWER_METER_WATTS l RFPOWER_METER l SWR"), "25.500000\n0.255000\n1.400000\n");
    d.Rx_Tx = 0;

    EXPECT_EQ(ask("\\get_modes"),
              "AM CW USB LSB FM PKTLSB PKTUSB\nBandwidths:"
              "\n\tAM\tNormal: 6.0000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz"
              "\n\tCW\tNormal: 500.0 Hz,\tNarrow: 200.0 Hz,\tWide: 3.5000 kHz"
              "\n\tUSB\tNormal: 2.4000 kHz,\tNarrow: 2.1000 kHz,\tWide: 3.5000 kHz"
              "\n\tLSB\tNormal: 2.4000 kHz,\tNarrow: 2.1000 kHz,\tWide: 3.5000 kHz"
              "\n\tFM\tNormal: 15.0000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz"
              "\n\tPKTLSB\tNormal: 3.0000 kHz,\tNarrow: 1.5000 kHz,\tWide: 0.0 Hz"
              "\n\tPKTUSB\tNormal: 3.0000 kHz,\tNarrow: 1.5000 kHz,\tWide: 0.0 Hz\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}

// \dump_caps read as CQRLOG reads it: upper-cased, tabs made blanks, the word after the colon.
TEST_F(RemotePanelTest, CapsDumpTellsCqrlogWhatIsServed) {
    const std::string plain = ask("\\dump_caps");
    EXPECT_TRUE(plain.ends_with("\nRPRT 0\n"));
    const std::string extended = ask("+\\dump_caps");
    EXPECT_TRUE(extended.starts_with("dump_caps:\nCaps dump for model: 2\n"));
    EXPECT_TRUE(extended.ends_with("\nRPRT 0\n"));
    std::map<std::string, std::string> can;
    std::istringstream in(extended);
    for (std::string line; std::getline(in, line);) {
        std::string upper = QString::fromStdString(line).toUpper().replace('\t', ' ').toStdString();
        const auto colon = upper.find(": ");
        if (upper.starts_with("CAN ") && colon != std::string::npos)
            can[upper.substr(0, colon)] = upper.substr(colon + 2);
    }
    EXPECT_EQ(can["CAN GET VFO"], "Y");
    EXPECT_EQ(can["CAN SET POWER STAT"], "N");  // the panel cannot switch the radio off
    EXPECT_EQ(can["CAN SEND MORSE"], "Y");
    EXPECT_EQ(can["CAN SEND VOICE"], "N");
    EXPECT_NE(extended.find("VFO Ops: TUNE \n"), std::string::npos);
    // CQRLOG's Morse keyer stops with \stop_morse only for a Hamlib that names its version, and
    // reads the dump up to its last line.
    EXPECT_NE(extended.find("\nHamlib version:\t"), std::string::npos);
    EXPECT_TRUE(extended.ends_with("\nOverall backend warnings: 0\nRPRT 0\n"));
}

TEST_F(RemotePanelTest, RigInfoGivesBothVfosAndItsCrc) {
    EXPECT_EQ(rigCrc32("123456789"), 0xCBF43926u);  // CRC-32's check value
    ASSERT_EQ(ask("\\client_version WSJTX S 1 VFOB I 14076000"), "WSJTX\nRPRT 0\nRPRT 0\nRPRT 0\n");
    const std::string body =
        "VFO=VFOA Freq=14200000 Mode=USB Width=2400 RX=1 TX=0\nVFO=VFOB Freq=14076000 Mode=USB Width=2400 "
        "RX=0 "
        "TX=1\nSplit=1 SatMode=0\nRig=ZT640R\nApp=WSJTX\nVersion=20241103 1.1.0\nModel=2\n";
    char crc[32];
    std::snprintf(crc, sizeof crc, "CRC=0x%08x\n", static_cast<unsigned>(rigCrc32(body)));
    EXPECT_EQ(ask("\\get_rig_info"), body + crc + "\n");
    EXPECT_EQ(ask("+\\get_rig_info"), "get_rig_info:\n" + body + crc + "\nRPRT 0\n");
    // Another connection has not named itself.
    RigSession other;
    EXPECT_NE(other.handleLine("\\get_rig_info", rig).find("\nApp=\n"), std::string::npos);
}

// One client's VFO option, current VFO and mode lock: what is per connection stays there.
TEST_F(RemotePanelTest, VfoOptionIsPerConnectionAndTheModeLockIsEveryones) {
    RigSession other;
    auto askOther = [&](const std::string& line) { return other.handleLine(line, rig); };
    ASSERT_EQ(ask("\\set_vfo_opt 1 +\\chk_vfo"), "RPRT 0\nChkVFO: 1\n");
    EXPECT_EQ(askOther("\\chk_vfo"), "0\n");
    // With the option a VFO comes first; without it the same words are two commands.
    EXPECT_EQ(ask("V VFOB F VFOA 7074000 f VFOA f currVFO v"), "RPRT 0\nRPRT 0\n7074000\n7074000\nVFOB\n");
    EXPECT_EQ(askOther("f VFOA"), "7074000\nRPRT -4\n");
    EXPECT_EQ(askOther("v"), "VFOA\n");
    EXPECT_EQ(ask("+F VFOA 7074000 +\\get_vfo_info VFOA"),
              "set_freq: VFOA:7074000\nRPRT 0\nget_vfo_info: currVFO VFOA\nFreq: 7074000\nMode: USB\n"
              "Width: 2400\nSplit: 0\nSatMode: 0\nRPRT 0\n");
    EXPECT_EQ(ask("f"), "RPRT -1\n");  // the VFO is missing
    EXPECT_EQ(ask("f VFOX"), "RPRT -1\n");
    EXPECT_EQ(ask("\\set_vfo_opt 0 f"), "RPRT 0\n7074000\n");

    // The mode lock, as the daemon's: mode requests of every program change nothing.
    pf.radio.clearRecord();
    ASSERT_EQ(ask("\\set_lock_mode 1"), "RPRT 0\n");
    EXPECT_EQ(askOther("\\get_lock_mode M CW 500 X LSB 2400 m"), "1\nRPRT 0\nRPRT 0\nRPRT 0\nUSB\n2400\n");
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(askOther("F 7075000"), "RPRT 0\n");  // the frequency is not locked
    ASSERT_EQ(askOther("\\set_lock_mode 0 \\get_lock_mode"), "RPRT 0\n0\nRPRT 0\n");
    EXPECT_EQ(ask("M CW 500"), "RPRT 0\n");
    EXPECT_EQ(d.mode, CW);
}

// G TUNE is the TUNE button, through the same lock, gate and transmit-band check.
TEST_F(RemotePanelTest, TuneIsTheTuneButton) {
    EXPECT_EQ(ask("G TUNE"), "RPRT 0\n");
    EXPECT_EQ(sent('U'), std::vector<int>{2});
    EXPECT_EQ(d.ant_tun, 1);

    pf.radio.clearRecord();
    d.lockit = 1;
    EXPECT_EQ(ask("G TUNE"), "RPRT -9\n");
    d.lockit = 0;
    d.freq_b = 1000000;  // outside every transmit band: the button's message box, here a refusal
    EXPECT_EQ(ask("+G TUNE"), "vfo_op: TUNE\nRPRT -9\n");
    d.freq_b = d.freq_a;
    EXPECT_TRUE(pf.radio.frames.empty());
    pf.radio.onFrame = ScriptedSerial::refuse("U");
    EXPECT_EQ(ask("G TUNE"), "RPRT -6\n");
    EXPECT_TRUE(pf.dlg.shown.empty());
}

// WSJT-X's resolution probe: a frequency ending in 55 Hz, read back; then 51 Hz, then the one
// it started from. Each reads back what the radio was sent.
TEST_F(RemotePanelTest, ResolutionProbeReadsBackWhatTheRadioGot) {
    d.freq_a = d.freq_b = 14074000;
    EXPECT_EQ(ask("f F 14074055 f F 14074051 f F 14074000 f"),
              "14074000\nRPRT 0\n14074055\nRPRT 0\n14074051\nRPRT 0\n14074000\n");
    EXPECT_EQ(pf.radio.frequencies('R'), (std::vector<long>{14074055, 14074051, 14074000}));
    // A set the radio does not take leaves the frequency it had.
    pf.radio.onFrame = ScriptedSerial::refuse("R");
    EXPECT_EQ(ask("F 14074055 f"), "RPRT -6\n14074000\n");
}
