// The setting-wide updates against a scripted radio: what crosses the line, in which order,
// what is put back when the radio refuses, and what the operator is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/mode_filter.h"
#include "support/panel_fixture.h"

namespace {
// The whole setting as the factory reset and a function-key recall send it (USB, no auto notch).
constexpr const char* kWholeSetting = "MRtFnNGWmsVYyqSDwKQaPHUCcEpLeOoAgjflhMBIX";

std::string failure(const std::string& name) {
    return "Unable to command " + name + ".\nPlease check radio.";
}

class Updates : public PanelFixture {
protected:
    DFrame& p() {
        DFrame& d = connected();
        pf.dlg.shown.clear();
        return d;
    }
    int valueOf(char letter, int nth = 0) const { return pf.radio.valueOf(letter, nth); }
    std::string letters() const { return pf.radio.letters(); }
    std::vector<std::string> texts() const { return pf.dlg.texts(); }
};

class UpdateMode : public Updates {};
class VfoSwitch : public Updates {};
class ListenChoice : public Updates {};
class EqualButton : public Updates {};
class ChannelRecall : public Updates {};
class UpdatePotStep : public Updates {};
class ResetToFactory : public Updates {};
class RecallFunctionKey : public Updates {};
class PageTable : public Updates {};
class UpdateLock : public Updates {};
}  // namespace

// ---- the pure rules

TEST(ParamRules, ModeStepsWrapAndDirectChoicesStand) {
    const struct {
        int mode, how, expected;
    } cases[] = {
        {AM, -1, LSB}, {LSB, 0, AM}, {USB, 0, LSB}, {CW, -1, AM},
        {CW, 0, FM},   {FM, -1, CW}, {USB, AM, AM}, {AM, LSB, LSB},
    };
    for (const auto& c : cases) EXPECT_EQ(nextMode(c.mode, c.how), c.expected) << c.mode << " how " << c.how;
}

TEST(ParamRules, FilterFollowsTheNewMode) {
    const struct {
        int from, to, bpf, lastSsb, cwFil, expectedBpf;
        bool send;
        const char* why;
    } cases[] = {
        {USB, LSB, 5, 3, 0, 5, true, "between the sidebands the filter stays"},
        {LSB, USB, 1, 3, 0, 1, true, "between the sidebands the filter stays"},
        {USB, USB, 4, 3, 0, 4, true, "the same sideband again"},
        {CW, USB, 7, 2, 0, 2, true, "the last sideband filter returns"},
        {AM, LSB, 12, 6, 0, 6, true, "the last sideband filter returns"},
        {FM, USB, 13, 1, 0, 1, true, "the last sideband filter returns"},
        {USB, AM, 3, 3, 0, 12, false, "AM 6 kHz, not sent"},
        {CW, FM, 7, 3, 1, 13, false, "FM 15 kHz, not sent"},
        {USB, CW, 3, 3, 1, 7, true, "CW narrow: 500 Hz"},
        {LSB, CW, 5, 5, 0, 3, true, "CW wide: 2.4 kHz"},
    };
    for (const auto& c : cases) {
        const ModeFilter f = modeFilter(c.from, c.to, c.bpf, c.lastSsb, c.cwFil);
        EXPECT_EQ(f.bpf, c.expectedBpf) << c.from << " -> " << c.to << ": " << c.why;
        EXPECT_EQ(f.send, c.send) << c.from << " -> " << c.to << ": " << c.why;
    }
}

TEST(ParamRules, ParmToCmdCoversEveryIdAndNothingOutside) {
    const char* expected = "BInWmPXYyUaAGQqSDwsC\0E\0\0\0\0pLo\0Hjgo";  // ids 1 to 34
    for (int id = 1; id <= 34; ++id) EXPECT_EQ(parmToCmd(id), expected[id - 1]) << "id " << id;
    for (int id : {0, 35, -1, 100}) EXPECT_EQ(parmToCmd(id), 0) << "id " << id;
    for (int id : {21, 23, 24, 25, 26, 30}) EXPECT_EQ(parmToCmd(id), 0) << "display-only id " << id;
}

// ---- mode

TEST_F(UpdateMode, StepsWrapOnTheWire) {
    DFrame& d = p();
    const struct { int from, how, to; } cases[] = {{AM, -1, LSB}, {LSB, 0, AM}, {FM, 0, USB}, {USB, FM, FM}};
    for (const auto& c : cases) {
        d.mode = c.from;
        pf.radio.clearRecord();
        d.UpdateMode(c.how);
        EXPECT_EQ(d.mode, c.to) << c.from << " how " << c.how;
        EXPECT_EQ(d.globals().cur_mode, c.to);
        ASSERT_FALSE(pf.radio.frames.empty());
        EXPECT_EQ(pf.radio.frames[0][1], 'M');
        EXPECT_EQ(valueOf('M'), c.to);
    }
    EXPECT_TRUE(texts().empty());
}

TEST_F(UpdateMode, SidebandToSidebandResendsTheUnchangedFilter) {
    DFrame& d = p();
    d.mode = USB;
    d.bpf = 5;
    d.last_ssb_bpf = 3;
    d.UpdateMode(LSB);
    EXPECT_EQ(letters(), "MBIFms");
    EXPECT_EQ(valueOf('B'), 5);
    EXPECT_EQ(d.bpf, 5);
    EXPECT_EQ(d.last_ssb_bpf, 5) << "a filter sent in a sideband becomes the last sideband filter";
}

TEST_F(UpdateMode, CwToSidebandRestoresTheLastSidebandFilter) {
    DFrame& d = p();
    d.mode = CW;
    d.bpf = 7;
    d.last_ssb_bpf = 2;
    d.UpdateMode(USB);
    EXPECT_EQ(valueOf('B'), 2);
    EXPECT_EQ(d.bpf, 2);
}

TEST_F(UpdateMode, CwTakesItsDefaultFilter) {
    DFrame& d = p();
    const struct { int cwFil, bpf; } cases[] = {{1, 7}, {0, 3}};
    for (const auto& c : cases) {
        d.mode = USB;
        d.bpf = 1;
        d.last_ssb_bpf = 1;
        d.cw_fil = c.cwFil;
        pf.radio.clearRecord();
        d.UpdateMode(CW);
        EXPECT_EQ(valueOf('B'), c.bpf) << "cw_fil " << c.cwFil;
        EXPECT_EQ(d.bpf, c.bpf);
        EXPECT_EQ(d.last_ssb_bpf, 1) << "a CW filter is not a sideband filter";
    }
}

TEST_F(UpdateMode, AmAndFmSendNoFilter) {
    DFrame& d = p();
    const struct { int mode, bpf; } cases[] = {{AM, 12}, {FM, 13}};
    for (const auto& c : cases) {
        d.mode = USB;
        d.bpf = 4;
        d.last_ssb_bpf = 4;
        pf.radio.clearRecord();
        d.UpdateMode(c.mode);
        EXPECT_EQ(letters(), "MIFms") << "mode " << c.mode;
        EXPECT_EQ(d.bpf, c.bpf);
        EXPECT_EQ(d.last_ssb_bpf, 4);
    }
}

TEST_F(UpdateMode, IfShiftTravelsAsOffsetFromTheCentre) {
    DFrame& d = p();
    const struct { int ifshift, sent; } cases[] = {{128, 0}, {0, 128}, {255, 127}, {100, 228}};
    for (const auto& c : cases) {
        d.mode = USB;
        d.ifshift = c.ifshift;
        pf.radio.clearRecord();
        d.UpdateMode(LSB);
        EXPECT_EQ(valueOf('I'), c.sent) << "ifshift " << c.ifshift;
    }
}

TEST_F(UpdateMode, MicAndSidetoneFollowCw) {
    DFrame& d = p();
    d.cw_gain = 10;
    d.mic = 20;
    d.cw_key_sdtn = 30;
    d.spec_mon_sdtn = 40;
    d.mode = USB;
    d.UpdateMode(CW);
    EXPECT_EQ(valueOf('m'), 10);
    EXPECT_EQ(valueOf('s'), 30);
    pf.radio.clearRecord();
    d.UpdateMode(USB);
    EXPECT_EQ(valueOf('m'), 20);
    EXPECT_EQ(valueOf('s'), 40);
}

TEST_F(UpdateMode, ListensOnTheActiveFrequency) {
    DFrame& d = p();
    d.fClick = 4;
    d.UpdateMode(LSB);
    EXPECT_EQ(valueOf('F'), 3);
    EXPECT_EQ(d.listen, 3);
}

TEST_F(UpdateMode, AmAndFmFloorThePowerAndDropSyllabicSquelchWithoutSending) {
    DFrame& d = p();
    for (int m : {AM, FM}) {
        d.mode = USB;
        d.pwr_out = 3;
        d.squelch = 1;
        d.last_squelch = 1;
        pf.radio.clearRecord();
        d.UpdateMode(m);
        EXPECT_EQ(d.pwr_out, 5) << "mode " << m;
        EXPECT_EQ(d.squelch, 0);
        EXPECT_EQ(d.last_squelch, 1) << "the operator's choice is kept for the way back";
        EXPECT_EQ(letters(), "MIFms") << "neither 'W' nor 'Q' is sent";
    }
    d.mode = USB;
    d.pwr_out = 7;
    d.UpdateMode(AM);
    EXPECT_EQ(d.pwr_out, 7) << "only a power below 5 W is raised";
}

TEST_F(UpdateMode, AmDropsTheKeyboardFromABarInactiveThere) {
    DFrame& d = p();
    // {bar with the keyboard, its parameter, target mode, whether the selection goes}
    const struct {
        int select, pot, mode;
        bool dropped;
    } cases[] = {
        {3, 12, AM, true},   // AGC speed
        {4, 2, FM, true},    // IF shift
        {3, 33, AM, true},   // digital AGC action
        {4, 4, AM, false},   // power out works in AM
        {3, 12, CW, false},  // only AM and FM drop it
    };
    for (const auto& c : cases) {
        d.mode = USB;
        d.pot_0 = c.select == keyfocus::UpperBar ? c.pot : 4;
        d.pot_1 = c.select == keyfocus::LowerBar ? c.pot : 5;
        d.select = c.select;
        d.fClick = 6;
        d.UpdateMode(c.mode);
        EXPECT_EQ(d.select, c.dropped ? 0 : c.select) << "pot " << c.pot << " mode " << c.mode;
        EXPECT_EQ(d.fClick, c.dropped ? 0 : 6);
    }
}

TEST_F(UpdateMode, RefusedModeIsPutBack) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuse("M");
    d.mode = USB;
    d.bpf = 5;
    d.globals().cur_mode = USB;
    d.UpdateMode(AM);
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(d.globals().cur_mode, USB);
    EXPECT_EQ(d.bpf, 5);
    EXPECT_EQ(letters(), "MMM") << "three attempts, nothing after";
    EXPECT_EQ(texts(), std::vector<std::string>{failure("Mode")});
}

TEST_F(UpdateMode, SecondaryFailuresOnlyReport) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuse("BIms");
    d.mode = CW;
    d.UpdateMode(USB);
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(texts(), (std::vector<std::string>{failure("Bandpass Filter"), failure("IF Shift"),
                                                 failure("Mic level"), failure("Sidetone")}));
}

TEST_F(UpdateMode, RefusedWhileTransmitting) {
    DFrame& d = p();
    d.Rx_Tx = 1;
    d.UpdateMode(0);
    EXPECT_EQ(d.mode, USB);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(texts(),
              std::vector<std::string>{"Unable to change this parameter\nwhile the radio is transmitting."});
}

// ---- simplex and split

TEST_F(VfoSwitch, SimplexToSplitSendsFourThenTheReceiveFrequency) {
    DFrame& d = p();
    d.UpdateVFO(1);
    EXPECT_EQ(letters(), "FR");
    EXPECT_EQ(valueOf('F'), 4);
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(d.listen, 2);
    EXPECT_EQ(d.dfreq, 14200000.0);
}

TEST_F(VfoSwitch, SplitToSimplexSendsOne) {
    DFrame& d = p();
    d.vfo = vfo::Split;
    d.UpdateVFO(0);
    EXPECT_EQ(letters(), "FR");
    EXPECT_EQ(valueOf('F'), 1);
    EXPECT_EQ(d.vfo, vfo::Simplex);
    EXPECT_EQ(d.listen, 1);
}

TEST_F(VfoSwitch, RefusedSwitchIsPutBack) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuse("F");
    for (int vfo : {1, 2}) {
        d.vfo = vfo;
        pf.dlg.shown.clear();
        d.UpdateVFO(1);
        EXPECT_EQ(d.vfo, vfo) << "the sender's split is undone too";
        EXPECT_EQ(texts(), std::vector<std::string>{failure("VFO")});
    }
    EXPECT_EQ(letters().find('R'), std::string::npos);
}

TEST_F(VfoSwitch, WhileTransmittingOnlyGoingSplitPasses) {
    DFrame& d = p();
    d.Rx_Tx = 1;
    d.UpdateVFO(1);
    EXPECT_EQ(letters(), "FR") << "simplex to split, and 'R' is allowed in split";
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_TRUE(texts().empty());

    pf.radio.clearRecord();
    d.UpdateVFO(1);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(texts(),
              std::vector<std::string>{"Unable to change this parameter\nwhile the radio is transmitting."});
}

// ---- the frequency listened to

TEST_F(ListenChoice, FollowsTheActiveFrequency) {
    DFrame& d = p();
    const struct { int fClick, listen; } cases[] = {{4, 3}, {3, 2}, {12, 2}, {0, 2}};
    for (const auto& c : cases) {
        d.fClick = c.fClick;
        d.listen = 1;
        pf.radio.clearRecord();
        d.SetListen();
        EXPECT_EQ(letters(), "F");
        EXPECT_EQ(valueOf('F'), c.listen) << "fClick " << c.fClick;
        EXPECT_EQ(d.listen, c.listen);
    }
}

TEST_F(ListenChoice, RefusedChoiceIsPutBack) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuse("F");
    d.fClick = 4;
    d.listen = 2;
    d.SetListen();
    EXPECT_EQ(d.listen, 2);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("VFO")});
}

// ---- equalise

TEST_F(EqualButton, JustAfterSimplexOnlyMarksTheButton) {
    DFrame& d = p();
    d.listen = 1;
    d.UpdateEqual();
    EXPECT_EQ(d.fClick, 12);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(texts().empty());
}

TEST_F(EqualButton, AFailedCopyNamesTheFrequencyThatWasToMove) {
    DFrame& d = p();
    const struct {
        int listen;
        const char* refused;
        const char* name;
    } cases[] = {
        {2, "T", "Transmit Frequency"},  // A into B
        {3, "R", "Receive Frequency"},   // B into A
    };
    for (const auto& c : cases) {
        pf.radio.onFrame = ScriptedSerial::refuse(c.refused);
        d.vfo = vfo::Split;
        d.freq_a = 14200000;
        d.freq_b = 14250000;
        d.listen = c.listen;
        d.fClick = 3;
        pf.dlg.shown.clear();
        d.UpdateEqual();
        EXPECT_EQ(texts(), std::vector<std::string>{failure(c.name)}) << "listen " << c.listen;
        EXPECT_EQ(d.fClick, 3);
        EXPECT_EQ(d.listen, c.listen);
        EXPECT_EQ(d.freq_a, 14200000);
        EXPECT_EQ(d.freq_b, 14250000);
    }
}

// ---- memory channels

TEST_F(ChannelRecall, DifferentFrequenciesInSimplexGoSplit) {
    DFrame& d = p();
    d.chan[7] = {0, 7050000, 7100000, CW, 100, 7};
    d.channel = 7;
    d.SetChannel();
    EXPECT_EQ(letters(), "RtFMAB");
    EXPECT_EQ(valueOf('F'), 4);
    EXPECT_EQ(valueOf('M'), CW);
    EXPECT_EQ(valueOf('A'), 100);
    EXPECT_EQ(valueOf('B'), 7);
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(d.listen, 2);
    EXPECT_EQ(d.freq_a, 7050000);
    EXPECT_EQ(d.freq_b, 7100000);
    EXPECT_EQ(d.globals().bs_center_freq, 7050000);
    EXPECT_EQ(d.mode, CW);
    EXPECT_EQ(d.globals().cur_mode, CW);
    EXPECT_EQ(d.agc, 100);
    EXPECT_EQ(d.bpf, 7);
    EXPECT_EQ(d.bands[2].freq_a, 7050000) << "the band memory takes the channel";
    EXPECT_EQ(d.bands[2].freq_b, 7100000);
    EXPECT_EQ(d.bands[2].mode, CW);
    EXPECT_TRUE(texts().empty());
}

TEST_F(ChannelRecall, VfoFollowsWhetherTheFrequenciesDiffer) {
    DFrame& d = p();
    const struct {
        int vfo;
        i32 rx, tx;
        const char* letters;
        int vfoAfter, listenAfter;
    } cases[] = {
        {2, 3600000, 3600000, "RtFMAB", 1, 1},  // equal in split: simplex with 'F' 1
        {1, 3600000, 3600000, "RtMAB", 1, 2},   // equal in simplex: nothing to switch
        {2, 3600000, 3700000, "RtMAB", 2, 2},   // different in split: nothing to switch
    };
    for (const auto& c : cases) {
        d.chan[3] = {0, c.rx, c.tx, LSB, 200, 2};
        d.channel = 3;
        d.vfo = c.vfo;
        d.listen = 2;
        pf.radio.clearRecord();
        d.SetChannel();
        EXPECT_EQ(letters(), c.letters) << "vfo " << c.vfo << " tx " << c.tx;
        if (c.vfo != c.vfoAfter) {
            EXPECT_EQ(valueOf('F'), 1);
        }
        EXPECT_EQ(d.vfo, c.vfoAfter);
        EXPECT_EQ(d.listen, c.listenAfter);
    }
}

TEST_F(ChannelRecall, NoiseReductionSendsAFasterAgcButStoresTheChannels) {
    DFrame& d = p();
    d.noise_red = 1;
    const struct { int agc, sent; } cases[] = {{100, 84}, {18, 2}, {17, 2}, {1, 2}};
    for (const auto& c : cases) {
        d.chan[0] = {0, 14100000, 14100000, USB, c.agc, 3};
        d.channel = 0;
        pf.radio.clearRecord();
        d.SetChannel();
        EXPECT_EQ(valueOf('A'), c.sent) << "agc " << c.agc;
        EXPECT_EQ(d.agc, c.agc);
    }
}

TEST_F(ChannelRecall, EveryRefusalIsReportedAndNothingIsStored) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    d.chan[9] = {0, 7050000, 7100000, CW, 100, 7};
    d.channel = 9;
    d.SetChannel();
    EXPECT_EQ(texts(),
              (std::vector<std::string>{failure("Receive Frequency"), failure("Transmit Frequency"),
                                        failure("Mode"), failure("AGC speed"), failure("Bandpass Filter")}));
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.freq_b, 14200000);
    EXPECT_EQ(d.vfo, vfo::Simplex) << "the stored frequencies are still equal";
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(d.agc, 249);
    EXPECT_EQ(d.bpf, 3);
}

TEST_F(ChannelRecall, NoChannelSelectedSendsNothing) {
    DFrame& d = p();
    d.channel = 100;
    d.SetChannel();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 14200000);
}

// ---- one slide-bar step

TEST_F(UpdatePotStep, SteppingTheRitGivesFrequencyAtheKeyboard) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuse("jJ");
    d.select = keyfocus::UpperBar;
    d.pot_0 = 32;
    d.fClick = 4;
    d.UpdatePot(1);
    EXPECT_EQ(d.fClick, 3);
    ASSERT_FALSE(pf.radio.frames.empty());
    EXPECT_EQ(pf.radio.frames[0][1], 'F');
    EXPECT_EQ(valueOf('F'), 2);
    EXPECT_EQ(d.listen, 2);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("RIT")});
}

TEST_F(UpdatePotStep, ARefusedStepNamesTheBarsParameter) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuse("I");
    d.select = keyfocus::LowerBar;
    d.pot_0 = 4;
    d.pot_1 = 2;
    d.ifshift = 128;
    d.UpdatePot(-1);
    EXPECT_EQ(d.ifshift, 128);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("IF Shift")});
}

TEST_F(UpdatePotStep, AnInhibitedParameterIsNotStepped) {
    DFrame& d = p();
    d.mode = AM;
    d.select = keyfocus::UpperBar;
    d.pot_0 = 12;
    d.UpdatePot(1);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"This parameter is inactive in AM/FM mode."});
}

TEST_F(UpdatePotStep, WithoutABarSelectedNothingHappens) {
    DFrame& d = p();
    d.select = keyfocus::Mode;
    d.pot_0 = 2;
    d.UpdatePot(1);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(texts().empty());
}

// ---- reset to factory

TEST_F(ResetToFactory, SendsTheWholeFactorySetting) {
    DFrame& d = p();
    d.mode = CW;
    d.freq_a = 7050000;
    d.freq_b = 7060000;
    d.vfo = vfo::Split;
    d.pwr_out = 20;
    d.channel = 5;
    d.ant_override = 2;
    d.fault = 215;
    d.vol_mute = 1;
    d.listen = 3;
    d.UpdateRadio();
    EXPECT_EQ(letters(), kWholeSetting);
    EXPECT_EQ(valueOf('M'), 4);
    EXPECT_EQ(valueOf('F'), 1);
    EXPECT_EQ(valueOf('W'), 100);
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.freq_b, 14200000);
    EXPECT_EQ(d.vfo, vfo::Simplex);
    EXPECT_EQ(d.channel, 100);
    EXPECT_EQ(d.ant_override, 4);
    EXPECT_EQ(d.fault, 0);
    EXPECT_EQ(d.vol_mute, 0);
    EXPECT_EQ(d.listen, 2);
    EXPECT_TRUE(texts().empty());
}

TEST_F(ResetToFactory, ARefusedSendShowsTheGenericMessageOnce) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    d.channel = 5;
    d.UpdateRadio();
    EXPECT_EQ(texts(), std::vector<std::string>{failure("radio")});
    EXPECT_EQ(d.channel, 100);
    EXPECT_EQ(d.mode, USB) << "the factory setting is loaded before it is sent";
}

// ---- function-key memories

TEST_F(RecallFunctionKey, LoadsTheSlotSendsItWholeThenListensAndRetunes) {
    DFrame& d = p();
    d.freq_a = 7050000;
    d.freq_b = 7100000;
    d.vfo = vfo::Split;
    d.pwr_out = 50;
    d.SaveData(3);
    d.freq_a = d.freq_b = 14200000;
    d.vfo = vfo::Simplex;
    d.pwr_out = 100;
    d.select = keyfocus::UpperBar;
    d.fClick = 4;
    d.vol_mute = 1;
    d.Fkey = 2;

    d.RecallFuncKey(3);
    EXPECT_EQ(letters(), std::string(kWholeSetting) + "FR");
    EXPECT_EQ(valueOf('F'), 4) << "a split memory recalled in simplex switches with 'F' 4";
    EXPECT_EQ(valueOf('F', 1), 2) << "then listens on frequency A";
    EXPECT_EQ(valueOf('W'), 50);
    EXPECT_EQ(d.freq_a, 7050000);
    EXPECT_EQ(d.freq_b, 7100000);
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(d.pwr_out, 50);
    EXPECT_EQ(d.dfreq, 7050000.0);
    EXPECT_EQ(d.Fkey, 4);
    EXPECT_EQ(d.fClick, 3);
    EXPECT_EQ(d.select, keyfocus::None);
    EXPECT_EQ(d.vol_mute, 0);
    EXPECT_TRUE(texts().empty());
}

TEST_F(RecallFunctionKey, AFailedWholeSendIsReportedAndTheRecallGoesOn) {
    DFrame& d = p();
    d.SaveData(0);
    pf.radio.onFrame = ScriptedSerial::refuse("W");
    d.RecallFuncKey(0);
    EXPECT_EQ(letters(), "MRtFnNGWWWFR") << "the whole send stops at the refusal";
    EXPECT_EQ(texts(), std::vector<std::string>{failure("radio")});
    EXPECT_EQ(d.Fkey, 1);
}

// ---- table paging

TEST_F(PageTable, PagesByFourRowsAndWraps) {
    DFrame& d = p();
    const struct {
        int n;
        bool down;
        int pos, top, posAfter, topAfter, bottomAfter;
    } cases[] = {
        {100, true, 97, 96, 1, 0, 3},  // past the last channel
        {100, true, 90, 88, 94, 92, 95},
        {100, true, 95, 93, 99, 97, 0},  // the last visible row wraps on its own
        {100, false, 2, 0, 98, 96, 99},  // before the first channel
        {100, false, 10, 10, 6, 6, 9},
        {16, true, 13, 12, 1, 0, 3},  // function keys
        {16, false, 1, 0, 13, 12, 15},
    };
    for (const auto& c : cases) {
        d.scroll_pos = c.pos;
        d.scroll_top = c.top;
        if (c.down)
            d.PageDn(c.n);
        else
            d.PageUp(c.n);
        EXPECT_EQ(d.scroll_pos, c.posAfter) << c.n << (c.down ? " down from " : " up from ") << c.top;
        EXPECT_EQ(d.scroll_top, c.topAfter) << c.n << (c.down ? " down from " : " up from ") << c.top;
        EXPECT_EQ(d.scroll_bottom, c.bottomAfter) << c.n << (c.down ? " down from " : " up from ") << c.top;
    }
}

// ---- the settings lock

TEST_F(UpdateLock, SilencesEveryOperation) {
    DFrame& d = p();
    d.chan[5] = {0, 7050000, 7100000, CW, 100, 7};
    d.lockit = 1;
    const struct {
        const char* name;
        std::function<void()> run;
    } ops[] = {
        {"mode step", [&] { d.UpdateMode(0); }},
        {"mode choice", [&] { d.UpdateMode(AM); }},
        {"listen",
         [&] {
             d.fClick = 4;
             d.SetListen();
         }},
        {"vfo", [&] { d.UpdateVFO(1); }},
        {"equal", [&] { d.UpdateEqual(); }},
        {"channel",
         [&] {
             d.channel = 5;
             d.SetChannel();
         }},
        {"pot",
         [&] {
             d.select = keyfocus::UpperBar;
             d.pot_0 = 32;
             d.fClick = 4;
             d.UpdatePot(1);
         }},
        {"reset",
         [&] {
             d.channel = 5;
             d.UpdateRadio();
         }},
        {"function key",
         [&] {
             d.Fkey = 2;
             d.RecallFuncKey(0);
         }},
    };
    for (const auto& op : ops) {
        op.run();
        EXPECT_TRUE(pf.radio.frames.empty()) << op.name << " sent " << letters();
        EXPECT_TRUE(texts().empty()) << op.name;
    }
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(d.vfo, vfo::Simplex);
    EXPECT_EQ(d.listen, 2);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.channel, 5) << "the reset did not start";
    EXPECT_EQ(d.Fkey, 2) << "the recall did not start";
}
