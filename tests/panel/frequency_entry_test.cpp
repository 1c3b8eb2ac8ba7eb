// Frequencies entered in the dialogs or committed from the panel, and the transverter
// offset, against a scripted radio and scripted dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

namespace {
const std::string kRxPrompt = "Receive Frequency|Enter in kHz (30.000 to 30000.000)";
const std::string kTxPrompt = "Transmit Frequency|Enter in kHz (30.000 to 30000.000)";
const std::string kOffsetPrompt = "Transverter Offset|Enter offset freq. in MHz (0.000 to 500.000)";

class FreqEntryPanel : public PanelFixture {
protected:
    DFrame& p() {
        DFrame& d = panel().com_port == 0 ? connected() : panel();
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        pf.dlg.prompts.clear();
        return d;
    }
    // The frequency of the frames carrying `letter`, as tuning words.
    std::vector<std::uint32_t> sent(char letter) const { return pf.radio.words(letter); }
    static std::vector<std::uint32_t> words(std::initializer_list<double> hz) {
        std::vector<std::uint32_t> w;
        for (double f : hz) w.push_back(tuningWord(f));
        return w;
    }
};

class FreqTyped : public FreqEntryPanel {};
class FreqDialog : public FreqEntryPanel {};
}  // namespace

// ---- a frequency typed on the panel: the keyboard leaves it in pending_freq while the entry
// is being committed (freq_type 2) and calls the command

TEST_F(FreqTyped, CommittedEntryTunesWithoutAsking) {
    DFrame& d = p();
    d.fClick = 4;
    d.freq_type = 2;
    g.pending_freq = 7000000;
    d.CmRxFreqA();
    EXPECT_EQ(sent('R'), words({7000000}));
    EXPECT_TRUE(pf.dlg.prompts.empty());
    EXPECT_EQ(d.freq_a, 7000000);
    EXPECT_EQ(d.freq_b, 7000000);
    EXPECT_EQ(d.bands[2].freq_a, 7000000) << "the band memory";
    EXPECT_EQ(d.fClick, 3);
    EXPECT_EQ(d.listen, 2);
    EXPECT_NE(pf.radio.letters().find('F'), std::string::npos) << "listening on A";
    EXPECT_EQ(g.pending_freq, 0);
    EXPECT_EQ(g.bs_center_freq, 7000000);
    EXPECT_EQ(d.freq_type, 2) << "the keyboard ends its own entry";
}

TEST_F(FreqTyped, DialogCommandEndsAnEntryBeingTyped) {
    DFrame& d = p();
    d.freq_type = 1;
    std::strcpy(d.freq_type_buf, "70");
    pf.dlg.inputs.push_back("7050");
    d.CmRxFreqA();
    EXPECT_EQ(d.freq_type, 0);
    EXPECT_STREQ(d.freq_type_buf, "");
    EXPECT_EQ(d.freq_a, 7050000);
}

TEST_F(FreqTyped, RefusedCommandDropsThePickedFrequency) {
    DFrame& d = p();
    d.lockit = 1;
    g.pending_freq = 7000000;
    d.CmRxFreqA();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(g.pending_freq, 0);
    d.lockit = 0;
    EXPECT_EQ(d.GetFreqA(), 2) << "the dialog asks, and is cancelled";
    EXPECT_EQ(pf.dlg.prompts, std::vector<std::string>{kRxPrompt});

    d.Rx_Tx = 1;  // 'T' is refused while transmitting; the operator cancels the question
    g.pending_freq = 7000000;
    d.CmTxFreqB();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(g.pending_freq, 0);
}

// ---- the dialogs

TEST_F(FreqDialog, ReceiveFrequencyAskedAndSent) {
    DFrame& d = p();
    d.freq_a = d.freq_b = 14250000;
    pf.dlg.inputs.push_back("7000.000");
    EXPECT_EQ(d.GetFreqA(), 1);
    EXPECT_EQ(pf.dlg.prompts, std::vector<std::string>{kRxPrompt});
    EXPECT_STREQ(d.s_freq, "14250.000") << "offered the current frequency";
    EXPECT_EQ(sent('R'), words({7000000}));
    EXPECT_EQ(d.freq_a, 7000000);
    EXPECT_EQ(d.freq_b, 7000000);
    EXPECT_EQ(g.bs_center_freq, 7000000);
}

TEST_F(FreqDialog, CancelReturnsTwoAndSendsNothing) {
    DFrame& d = p();
    EXPECT_EQ(d.GetFreqA(), 2);
    EXPECT_EQ(d.GetFreqB(), 2);
    EXPECT_EQ(pf.dlg.prompts, (std::vector<std::string>{kRxPrompt, kTxPrompt}));
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(FreqDialog, OutOfRangeAsksAgain) {
    DFrame& d = p();
    pf.dlg.inputs = {std::string("29.999"), std::string("30000.001"), std::string("abc"),
                     std::string("14250")};
    EXPECT_EQ(d.GetFreqA(), 1);
    EXPECT_EQ(pf.dlg.prompts.size(), 4u);
    EXPECT_EQ(sent('R'), words({14250000}));
}

TEST_F(FreqDialog, TransmitFrequencyInSplitAndSimplex) {
    DFrame& d = p();
    d.vfo = vfo::Split;
    d.freq_a = 14200000;
    d.freq_b = 14250000;
    g.bs_center_freq = 14200000;
    pf.dlg.inputs.push_back("14260");
    EXPECT_EQ(d.GetFreqB(), 1);
    EXPECT_EQ(pf.dlg.prompts, std::vector<std::string>{kTxPrompt});
    EXPECT_STREQ(d.s_freq, "14250.000");
    EXPECT_EQ(sent('T'), words({14260000}));
    EXPECT_EQ(d.freq_b, 14260000);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(g.bs_center_freq, 14200000);

    d.vfo = vfo::Simplex;
    pf.dlg.inputs.push_back("3700");
    EXPECT_EQ(d.GetFreqB(), 1);
    EXPECT_EQ(d.freq_a, 3700000);
    EXPECT_EQ(g.bs_center_freq, 3700000);
}

TEST_F(FreqDialog, RefusedFrequencyReturnsZero) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    pf.dlg.inputs.push_back("7000");
    EXPECT_EQ(d.GetFreqA(), 0);
    EXPECT_EQ(d.freq_a, 14200000);
    d.Rx_Tx = 1;
    pf.dlg.inputs.push_back("7000");
    EXPECT_EQ(d.GetFreqB(), 0);
    EXPECT_EQ(d.freq_b, 14200000);
}

TEST_F(FreqDialog, TransverterLimitsAndOffset) {
    DFrame& d = p();
    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    d.freq_a = d.freq_b = 14250000;
    pf.dlg.inputs = {std::string("116029.999"), std::string("144200")};
    EXPECT_EQ(d.GetFreqA(), 1);
    ASSERT_EQ(pf.dlg.prompts.size(), 2u);
    EXPECT_EQ(pf.dlg.prompts[0], "Receive Frequency|Enter in kHz (116030.000 to 146000.000)");
    EXPECT_STREQ(d.s_freq, "130250.000");
    EXPECT_EQ(d.freq_a, 28200000);
}

TEST_F(FreqDialog, ChoiceMadeElsewhereIsTakenWithoutAsking) {
    DFrame& d = p();
    g.bs_center_freq = 14200000;
    g.pending_freq = 14123000;
    EXPECT_EQ(d.GetFreqA(), 1);
    EXPECT_TRUE(pf.dlg.prompts.empty());
    EXPECT_EQ(sent('R'), words({14123000}));
    EXPECT_EQ(g.pending_freq, 0);
    EXPECT_EQ(g.bs_center_freq, 14200000) << "a band sweep keeps its centre";
}

TEST_F(FreqDialog, MenuCommandsFocusTheirFrequencyOrReport) {
    DFrame& d = p();
    d.vfo = vfo::Split;
    pf.dlg.inputs.push_back("14300");
    d.CmTxFreqB();
    EXPECT_EQ(d.fClick, 4);
    EXPECT_EQ(d.listen, 3);
    EXPECT_EQ(d.freq_b, 14300000);

    pf.dlg.inputs.push_back("7000");
    d.CmRxFreqA();
    EXPECT_EQ(d.fClick, 3);
    EXPECT_EQ(d.listen, 2);
    EXPECT_TRUE(pf.dlg.shown.empty());

    pf.radio.onFrame = ScriptedSerial::refuse("R");
    pf.dlg.inputs.push_back("7100");
    d.CmRxFreqA();
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Receive Frequency.\nPlease check radio."});
    EXPECT_EQ(d.freq_a, 7000000);

    pf.dlg.shown.clear();
    d.CmRxFreqA();  // cancelled
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(FreqDialog, TransverterOffsetAskedUntilInRange) {
    DFrame& d = p();
    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    d.CmRxTvrOffset();  // cancelled
    EXPECT_EQ(pf.dlg.prompts, std::vector<std::string>{kOffsetPrompt});
    EXPECT_STREQ(d.s_freq, "116.000") << "offered the current offset";
    EXPECT_EQ(g.trans_offset, 116000000);

    pf.dlg.prompts.clear();
    pf.dlg.inputs = {std::string("600"), std::string("-1"), std::string("28.5")};
    d.CmRxTvrOffset();
    EXPECT_EQ(pf.dlg.prompts.size(), 3u);
    EXPECT_EQ(g.trans_offset, 28500000);
    EXPECT_STREQ(d.s_freq, " 42,700.000") << "the displays show the new offset";
    EXPECT_TRUE(pf.radio.frames.empty());
}
