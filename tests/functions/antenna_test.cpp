#include "functions/antenna.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <cstring>
#include <functional>

#include "platform/dialog_antenna_ports.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

TEST(AntennaPort, CodesForReceiveAndTransmit) {
    ANT_PORT table[kAntPorts]{};
    table[0] = {1600000, 2999999, 1};
    table[1] = {3000000, 5999999, 2};
    const struct {
        i32 rx, tx;
        int code;
    } cases[] = {
        {3500000, 0, 2},                         // simplex on B
        {2500000, 3500000, 0},                   // receive A, transmit B: "BA"
        {3500000, 2500000, 3},                   // receive B, transmit A: "AB"
        {2500000, 0, 1},       {0, 3500000, 2},  // the transmit side alone
        {20000000, 0, 1},                        // outside every range: A
        {2999999, 3000000, 0},                   // the edges are inclusive
    };
    for (const auto& c : cases) EXPECT_EQ(antPortCode(table, c.rx, c.tx), c.code) << c.rx << " " << c.tx;
}

namespace {
ScriptedSerial::Frame frequencyBytes(int letter, double f, int code) {
    const auto a = frequencyFrame(letter, tuningWord(f), code);
    return {a.begin(), a.end()};
}

class AntennaPanel : public PanelFixture {
protected:
    DFrame& d = connected();

    void SetUp() override {
        for (int i = 0; i < kAntPorts; ++i) d.ant_port[i] = {6000000 + 1000000 * i, 6999999 + 1000000 * i, 1};
        d.ant_port[0] = {1600000, 2999999, 1};
        d.ant_port[1] = {3000000, 5999999, 2};
        d.freq_a = d.freq_b = 14200000;
    }
};
}  // namespace

TEST_F(AntennaPanel, ForcedPortResendsTheFrequencyBeingWorked) {
    const struct {
        int vfo, fClick;
        std::function<void(DFrame&)> command;
        int port;
        int letter;
    } cases[] = {
        {2, 4, &DFrame::CmAntPortB, 2, 'T'},       // split, frequency B active
        {2, 3, &DFrame::CmAntPortHybrid, 3, 'R'},  // split, frequency A active
        {1, 4, &DFrame::CmAntPortA, 1, 'R'},       // simplex
    };
    d.freq_b = 14250000;
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        d.vfo = c.vfo;
        d.fClick = c.fClick;
        c.command(d);
        EXPECT_EQ(d.ant_override, c.port);
        EXPECT_EQ(d.antenna, c.port);
        EXPECT_EQ(g.ai_ant, c.port);
        ASSERT_EQ(pf.radio.frames.size(), 1u) << char(c.letter);
        EXPECT_EQ(pf.radio.frames[0],
                  frequencyBytes(c.letter, c.letter == 'T' ? 14250000 : 14200000, c.port));
    }
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(AntennaPanel, PortChangesRefusedSilentlyOnTheAirOrLocked) {
    for (int* gate : {&d.Rx_Tx, &d.lockit}) {
        *gate = 1;
        d.CmAntPortB();
        d.CmAntPortAuto();
        *gate = 0;
    }
    EXPECT_EQ(d.ant_override, 4);
    EXPECT_EQ(d.antenna, 1);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(AntennaPanel, FailedResendIsReportedAndThePortStays) {
    pf.radio.onFrame = ScriptedSerial::refuse("R");
    d.CmAntPortB();
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Receive Frequency.\nPlease check radio."});
    EXPECT_EQ(d.ant_override, 2);
}

TEST_F(AntennaPanel, BackToTheTablePicksThePortForBothFrequencies) {
    d.ant_override = d.antenna = 2;
    d.vfo = vfo::Split;
    d.freq_a = 3500000;  // receive on B
    d.freq_b = 2500000;  // transmit on A
    d.CmAntPortAuto();
    EXPECT_EQ(d.ant_override, 4);
    EXPECT_EQ(d.antenna, 3);
    EXPECT_EQ(g.ai_ant, 3);
    ASSERT_EQ(pf.radio.frames.size(), 1u);
    EXPECT_EQ(pf.radio.frames[0], frequencyBytes('R', 3500000, 3));
}

TEST_F(AntennaPanel, TableDialogShowsTheTableAndCancelKeepsIt) {
    d.CmAntPortBands();
    ASSERT_EQ(pf.dlg.antennaPortShown.size(), 1u);
    const auto& shown = pf.dlg.antennaPortShown[0];
    EXPECT_STREQ(shown.rows[0].lower, " 1600");
    EXPECT_STREQ(shown.rows[1].upper, " 5999");
    EXPECT_STREQ(shown.rows[1].port, "b");
    EXPECT_STREQ(shown.rows[9].lower, "15000");
    EXPECT_EQ(d.ant_port[1].upper, 5999999) << "cancel leaves the table";
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(AntennaPanel, InvalidFieldsComeBackEmptiedUntilTheTableIsClean) {
    d.freq_a = 1800000;
    pf.dlg.antennaPortAnswers.push_back([](TAntPortStruct& r) {
        std::strcpy(r.rows[0].port, "x");
        std::strcpy(r.rows[2].lower, "29");
        return true;
    });
    pf.dlg.antennaPortAnswers.push_back([](TAntPortStruct& r) {
        std::strcpy(r.rows[0].port, "B");  // upper case is taken
        std::strcpy(r.rows[2].lower, "6000");
        return true;
    });
    d.CmAntPortBands();

    ASSERT_EQ(pf.dlg.antennaPortShown.size(), 2u);
    const auto& again = pf.dlg.antennaPortShown[1];
    EXPECT_STREQ(again.rows[0].port, "");
    EXPECT_STREQ(again.rows[2].lower, "");
    EXPECT_STREQ(again.rows[2].upper, " 8999") << "the rest stays as typed";

    EXPECT_EQ(d.ant_port[0].port, 2);
    EXPECT_EQ(d.ant_port[0].upper, 2999000) << "whole kilohertz";
    EXPECT_EQ(d.ant_port[2].lower, 6000000);
    ASSERT_EQ(pf.radio.frames.size(), 1u);
    EXPECT_EQ(pf.radio.frames[0], frequencyBytes('R', 1800000, 2)) << "the new table's port for freq_a";
}

TEST_F(AntennaPanel, OverlapComesBackAndCancelKeepsTheOldTable) {
    pf.dlg.antennaPortAnswers.push_back([](TAntPortStruct& r) {
        std::strcpy(r.rows[8].lower, "14000");
        std::strcpy(r.rows[8].upper, "14350");
        std::strcpy(r.rows[9].lower, "14350");
        std::strcpy(r.rows[9].upper, "14500");
        return true;
    });
    d.CmAntPortBands();
    ASSERT_EQ(pf.dlg.antennaPortShown.size(), 2u);
    EXPECT_STREQ(pf.dlg.antennaPortShown[1].rows[9].lower, "");
    EXPECT_STREQ(pf.dlg.antennaPortShown[1].rows[9].upper, "14500");
    EXPECT_STREQ(pf.dlg.antennaPortShown[1].rows[8].lower, "14000");
    EXPECT_EQ(d.ant_port[9].lower, 15000000);
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(AntennaPanel, TunerSwitchAndTuningCycle) {
    const struct {
        void (*act)(DFrame&);
        int sent;
        int ant_tun;
    } cases[] = {
        {[](DFrame& f) { f.UpdateAntTun(2); }, 2, 1},
        {[](DFrame& f) { f.CmAntTunOff(); }, 0, 0},
        {[](DFrame& f) { f.CmAntTunOn(); }, 1, 1},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        const int hist = d.hist_new;
        c.act(d);
        ASSERT_EQ(pf.radio.frames.size(), 1u) << c.sent;
        EXPECT_EQ(pf.radio.frames[0], (ScriptedSerial::Frame{0x02, 'U', std::uint8_t(c.sent), 0x03}));
        EXPECT_EQ(d.ant_tun, c.ant_tun);
        EXPECT_NE(d.hist_new, hist) << "pushed onto the undo ring";
    }
    EXPECT_TRUE(pf.dlg.shown.empty());

    pf.radio.clearRecord();
    pf.radio.onFrame = ScriptedSerial::refuse("U");
    d.CmAntTunOff();
    EXPECT_EQ(d.ant_tun, 1);
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Antenna Tuning.\nPlease check radio."});
}

TEST_F(AntennaPanel, TuningNeedsATransmitFrequencyInABand) {
    for (i32 f : {30000001, 1599999}) {
        pf.dlg.shown.clear();
        d.freq_b = f;
        d.UpdateAntTun(2);
        EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Transmit Frequency must be within an allowable\n"
                                                           "transmit band before starting Antenna Tuning."})
            << f;
        EXPECT_TRUE(pf.radio.frames.empty()) << f;
        EXPECT_EQ(d.ant_tun, 0);
    }
    d.freq_b = 30000000;
    d.UpdateAntTun(2);
    EXPECT_EQ(pf.radio.letters(), "U");
}

TEST_F(AntennaPanel, ClearingImpedanceDataAsksFirst) {
    const struct {
        std::function<void(DFrame&)> command;
        Answer answer;
        const char* question;
        const char* sent;
    } cases[] = {
        {&DFrame::CmAntPortAClr, Answer::Ok, "Are you sure you want\n to clear port A data?", "\x03"},
        {&DFrame::CmAntPortBClr, Answer::Ok, "Are you sure you want\n to clear port B data?", "\x04"},
        {&DFrame::CmAntPortAClr, Answer::Cancel, "Are you sure you want\n to clear port A data?", ""},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        pf.dlg.answers = {c.answer};
        c.command(d);
        EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{c.question});
        std::string values;
        for (const auto& f : pf.radio.frames) {
            EXPECT_EQ(f[1], 'U');
            values += char(f[2]);
        }
        EXPECT_EQ(values, c.sent) << c.question;
    }

    d.lockit = 1;
    pf.dlg.shown.clear();
    d.CmAntPortBClr();
    EXPECT_TRUE(pf.dlg.shown.empty()) << "locked: not even asked";
}

TEST(AntennaPortForm, FieldsCarryTheRecordBothWays) {
    TAntPortStruct in{};
    for (int i = 0; i < 10; ++i) {
        std::snprintf(in.rows[i].lower, sizeof in.rows[i].lower, "%5d", 1600 + i);
        std::snprintf(in.rows[i].upper, sizeof in.rows[i].upper, "%d", 2000 + i);
        in.rows[i].port[0] = i % 2 ? 'b' : 'a';
    }
    const auto form = antennaPortForm(in);
    EXPECT_EQ(form->windowTitle(), "ANTENNA PORT FREQUENCY BANDS");
    QStringList labels;
    for (const QLabel* l : form->findChildren<QLabel*>()) labels << l->text();
    for (const char* t :
         {"User defined freq. bands and their associated", "antenna port. Bands are not allowed to overlap.",
          "Lower (kHz)", "Upper (kHz)", "Port (a or b)"})
        EXPECT_TRUE(labels.contains(t)) << t;

    for (int id = 101; id <= 130; ++id) {
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_EQ(edit->maxLength(), (id - 101) % 3 == 2 ? 3 : 7) << id;
    }
    EXPECT_EQ(form->findChild<QLineEdit*>("edit101")->text(), " 1600");
    EXPECT_EQ(form->findChild<QLineEdit*>("edit105")->text(), "2001");
    EXPECT_EQ(form->findChild<QLineEdit*>("edit130")->text(), "b");

    form->findChild<QLineEdit*>("edit128")->setText("123456789");  // held to seven characters
    form->findChild<QLineEdit*>("edit103")->setText("B");
    TAntPortStruct out;
    std::memset(&out, 0x55, sizeof out);
    readAntennaPortForm(*form, out);
    EXPECT_STREQ(out.rows[9].lower, "1234567");
    EXPECT_STREQ(out.rows[0].port, "B");
    EXPECT_STREQ(out.rows[4].upper, "2004");
    EXPECT_EQ(out.rows[4].upper[5], 0) << "the rest of a field is zero";
}
