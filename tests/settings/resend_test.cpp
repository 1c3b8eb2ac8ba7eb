// The whole setting pushed to the radio, and undo/redo sending only what changed.
#include <gtest/gtest.h>

#include "support/panel_fixture.h"

namespace {
class Resend : public PanelFixture {
protected:
    DFrame& p() { return connected(); }
    int valueOf(char letter, int nth = 0) const { return pf.radio.valueOf(letter, nth); }
};
constexpr const char* kFactoryOrder = "MRtFnNGWmsVYyqSDwKQaPHUCcEpLeOoAgjflhMBIX";
}  // namespace

TEST_F(Resend, WholeSettingInItsOrder) {
    DFrame& d = p();
    EXPECT_EQ(d.Defaults('s'), 1);
    EXPECT_EQ(pf.radio.letters(), kFactoryOrder);
    EXPECT_EQ(valueOf('M', 0), 4);
    EXPECT_EQ(valueOf('I'), 0) << "IF shift 128 is the centre";
    EXPECT_EQ(valueOf('E'), 0) << "flat equaliser";
    EXPECT_EQ(valueOf('C'), 8) << "800 Hz offset in hundreds";
    EXPECT_EQ(valueOf('V'), 152) << "volume 128 through the power law";
}

TEST_F(Resend, ModeDependentValues) {
    DFrame& d = p();
    d.mode = CW;
    d.cw_gain = 11;
    d.cw_key_sdtn = 22;
    d.auto_notch = 1;
    d.auto_notch_depth = 33;
    d.noise_red = 1;
    d.agc = 10;
    d.vox_on_off = 1;
    d.vox = 44;
    d.ifshift = 0;
    d.tx_eq = 255;
    d.rit = 900;
    EXPECT_EQ(d.Defaults('s'), 1);
    EXPECT_EQ(valueOf('m'), 11);
    EXPECT_EQ(valueOf('s'), 22);
    EXPECT_EQ(valueOf('N', 1), 3) << "automatic notch follows the width";
    EXPECT_EQ(valueOf('o'), 0) << "noise reduction on: the level, not the notch depth";
    EXPECT_EQ(valueOf('A'), 2) << "AGC 10 with noise reduction: never below 2";
    EXPECT_EQ(valueOf('X'), 44);
    EXPECT_EQ(valueOf('I'), 128);
    EXPECT_EQ(valueOf('E'), 127);
    EXPECT_EQ(valueOf('J'), 9) << "900 Hz goes coarse";
    EXPECT_EQ(valueOf('M', 1), CW);
    EXPECT_EQ(d.globals().cur_mode, CW);
}

TEST_F(Resend, AmSendsNoFilterAndTakesTheAmFilter) {
    DFrame& d = p();
    d.mode = AM;
    d.bpf = 3;
    EXPECT_EQ(d.Defaults('s'), 1);
    EXPECT_EQ(d.bpf, 12);
    EXPECT_EQ(pf.radio.letters().find('B'), std::string::npos);
}

TEST_F(Resend, StopsAtTheFirstFailureButNotForTheLeadingModeSet) {
    DFrame& d = p();
    int frames = 0;
    pf.radio.onFrame = [&frames](ScriptedSerial& s, const ScriptedSerial::Frame&) {
        s.queue(frames++ < 3 ? 254 : 255);  // the leading 'M' 4 is refused three times
    };
    EXPECT_EQ(d.Defaults('s'), 1);
    EXPECT_EQ(pf.radio.letters(), std::string("MM") + kFactoryOrder);

    pf.radio.clearRecord();
    pf.radio.onFrame = ScriptedSerial::refuse("W");
    EXPECT_EQ(d.Defaults('s'), 0);
    EXPECT_EQ(pf.radio.letters(), "MRtFnNGWWW");
}

TEST_F(Resend, OtherCharactersDoNothing) {
    DFrame& d = p();
    EXPECT_EQ(d.Defaults('x'), 0);
    EXPECT_TRUE(pf.radio.written.empty());
}

TEST_F(Resend, UndoSendsOnlyWhatChanged) {
    DFrame& d = p();
    d.SaveHist();  // entry with the factory setting
    const int entry = d.hist_cur;
    d.pwr_out = 50;
    d.volume = 10;
    d.freq_a = 7000000;
    d.SaveHist();
    d.hist_cur = entry;
    EXPECT_EQ(d.ResetData(18), 1);
    EXPECT_EQ(pf.radio.letters(), "MRtWVMBI");
    EXPECT_EQ(d.pwr_out, 100);
    EXPECT_EQ(d.volume, 128);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(Resend, UndoIntoSplitAndTransmitFieldActive) {
    DFrame& d = p();
    d.vfo = vfo::Split;
    d.fClick = 4;
    d.SaveHist();
    const int entry = d.hist_cur;
    d.vfo = vfo::Simplex;
    d.fClick = 3;
    d.SaveHist();
    d.hist_cur = entry;
    d.ResetData(18);
    EXPECT_EQ(pf.radio.letters().substr(0, 4), "MFRT");
    EXPECT_EQ(valueOf('F'), 4);
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(d.fClick, 4);
}

TEST_F(Resend, UndoTriesEveryCommandAndReportsOnce) {
    DFrame& d = p();
    d.SaveHist();
    const int entry = d.hist_cur;
    d.att = 1;
    d.SaveHist();
    d.hist_cur = entry;
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    EXPECT_EQ(d.ResetData(18), 0);
    EXPECT_EQ(pf.radio.letters(), "MMMRRRtttGGGMMMBBBIII");
    EXPECT_EQ(d.att, 0) << "members follow the entry whether or not the radio took them";
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to command radio.\nPlease check radio.");
}
