// The Rx and Tx menus against a scripted radio: each choice on the wire and in the setting,
// the follow-up commands around squelch, noise reduction and VOX, and the lock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "functions/setting_panel.h"
#include "support/panel_fixture.h"

namespace {
class RxTxChoices : public SettingPanel {};
class RxTxLock : public SettingPanel {};
class RxSquelch : public SettingPanel {};
class RxNoiseReduction : public SettingPanel {};
class RxAttenuator : public SettingPanel {};
class RxTransverter : public SettingPanel {};
class TxVox : public SettingPanel {};
class TxProcessorAndMonitor : public SettingPanel {};
class TxBandwidth : public SettingPanel {};
}  // namespace

TEST_F(RxTxChoices, EachChoiceIsSentThenStoredWithOneUndoEntry) {
    const struct {
        std::function<void(DFrame&)> command;
        char letter;
        int value;
        int RadioSetting::*member;
    } cases[] = {
        {&DFrame::CmFilNotchWid, 'N', 0, &RadioSetting::notch_width},
        {&DFrame::CmTxSpecProcOff, 'P', 0, &RadioSetting::spec_proc},
        {&DFrame::CmTxSpecMonOff, 'e', 0, &RadioSetting::spec_mon},
        {&DFrame::CmTxVOXOff, 'X', 0, &RadioSetting::vox_on_off},
        {&DFrame::CmTxAmpOn, 'a', 1, &RadioSetting::amp},
        {&DFrame::CmTxAmpOff, 'a', 0, &RadioSetting::amp},
        {&DFrame::CmTxBW4p0kHz, 'l', 1, &RadioSetting::tx_bw},
        {&DFrame::CmTxBW3p1kHz, 'l', 2, &RadioSetting::tx_bw},
        {&DFrame::CmRxAttOn, 'G', 1, &RadioSetting::att},
        {&DFrame::CmRxAttOff, 'G', 0, &RadioSetting::att},
        {&DFrame::CmRxPreAmpOn, 'p', 1, &RadioSetting::pre_amp},
        {&DFrame::CmRxPreAmpOff, 'p', 0, &RadioSetting::pre_amp},
        {&DFrame::CmRxSquelchSyl, 'Q', 1, &RadioSetting::squelch},
        {&DFrame::CmRxNoiseRedOff, 'O', 0, &RadioSetting::noise_red},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        d->*c.member = c.value == 0 ? 1 : 0;
        hist0 = d->hist_cur;
        c.command(*d);
        ASSERT_FALSE(pf.radio.frames.empty()) << c.letter;
        EXPECT_EQ(pf.radio.frames[0][1], c.letter);
        EXPECT_EQ(value(c.letter), c.value) << c.letter;
        EXPECT_EQ(d->*c.member, c.value) << c.letter;
        EXPECT_EQ(undoEntries(), 1) << c.letter;
    }
    EXPECT_TRUE(texts().empty());
}

TEST_F(RxTxChoices, ARefusedChoiceKeepsTheOldValueAndNamesIt) {
    const struct {
        std::function<void(DFrame&)> command;
        const char* refused;
        int RadioSetting::*member;
        const char* message;
    } cases[] = {
        {&DFrame::CmTxAmpOn, "a", &RadioSetting::amp, "Unable to command Amplifier.\nPlease check radio."},
        {&DFrame::CmRxAttOn, "G", &RadioSetting::att,
         "Unable to command Receive Attenuator.\nPlease check radio."},
        // The bandwidth letter has no name of its own.
        {&DFrame::CmTxBW4p0kHz, "l", &RadioSetting::tx_bw, "Unable to command radio.\nPlease check radio."},
        {&DFrame::CmRxSquelchSyl, "Q", &RadioSetting::squelch,
         "Unable to command Squelch.\nPlease check radio."},
    };
    for (const auto& c : cases) {
        pf.radio.onFrame = ScriptedSerial::refuse(c.refused);
        pf.dlg.shown.clear();
        const int before = d->*c.member;
        hist0 = d->hist_cur;
        c.command(*d);
        EXPECT_EQ(d->*c.member, before) << c.refused;
        EXPECT_EQ(texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(undoEntries(), 0) << c.refused;
    }
}

TEST_F(RxTxLock, LockedSettingsEndATypedEntryAndIgnoreEveryCommandSilently) {
    const std::function<void(DFrame&)> commands[] = {
        &DFrame::CmFilBPF3p5kHz, &DFrame::CmFilBPFDATMed, &DFrame::CmFilIFShift,    &DFrame::CmFilNotchMan,
        &DFrame::CmFilNotchAuto, &DFrame::CmFilNotchWid,  &DFrame::CmFilNotchNar,   &DFrame::CmTxPwrout,
        &DFrame::CmTxMic,        &DFrame::CmTxSpecProcOn, &DFrame::CmTxSpecProcCom, &DFrame::CmTxSpecMonOn,
        &DFrame::CmTxVOXOn,      &DFrame::CmTxVOXLevel,   &DFrame::CmTxAntiVOX,     &DFrame::CmTxVOXDly,
        &DFrame::CmTxAmpOn,      &DFrame::CmTxEq,         &DFrame::CmTxBW4p0kHz,    &DFrame::CmRxTvrOn,
        &DFrame::CmRxAGC,        &DFrame::CmRxAGCAction,  &DFrame::CmRxAttOn,       &DFrame::CmRxPreAmpOn,
        &DFrame::CmRxSquelchLev, &DFrame::CmRxSquelchSyl, &DFrame::CmRxNoiseRedOn,  &DFrame::CmRxNRL,
        &DFrame::CmRxRIT,        &DFrame::CmRxB160M,      &DFrame::CmRxB17M,        &DFrame::CmRxB10M,
    };
    d->lockit = 1;
    d->fClick = 4;
    const RadioSetting before = *d;
    const BANDS band2 = d->bands[2];
    int index = 0;
    for (auto command : commands) {
        d->freq_type = 1;  // a frequency being typed ends first, lock or not
        command(*d);
        EXPECT_EQ(d->freq_type, 0) << "command " << index++;
    }
    EXPECT_TRUE(pf.radio.frames.empty()) << letters();
    EXPECT_TRUE(texts().empty());
    for (int c = 0; c < kSettingColumns; ++c)
        EXPECT_EQ(d->*kColumns[c], before.*kColumns[c]) << "column " << c;
    EXPECT_EQ(d->freq_a, before.freq_a);
    EXPECT_EQ(d->pot_0, 4);
    EXPECT_EQ(d->pot_1, 5);
    EXPECT_EQ(d->next_pot, 6);
    EXPECT_EQ(d->select, 0);
    EXPECT_EQ(d->fClick, 4);
    EXPECT_EQ(d->globals().trans_on_off, 0);
    EXPECT_EQ(d->bands[2].freq_a, band2.freq_a);
    EXPECT_EQ(undoEntries(), 0);
}

TEST_F(RxSquelch, SyllabicInAmIsRefusedWithItsMessage) {
    for (const int m : {AM, FM}) {
        d->mode = m;
        pf.dlg.shown.clear();
        d->CmRxSquelchSyl();
        EXPECT_TRUE(pf.radio.frames.empty());
        EXPECT_EQ(d->squelch, 0);
        EXPECT_EQ(texts(), std::vector<std::string>{kInactiveInAmFm}) << "mode " << m;
    }
}

TEST_F(RxSquelch, SyllabicRetiresTheLevelAndItsBar) {
    const struct {
        int pot_0, pot_1, select;
        int want_0, want_1, wantSelect;
        const char* why;
    } cases[] = {
        {28, 5, 3, 4, 5, 0, "selected upper bar: deselected, power since the other shows the mic"},
        {7, 28, 4, 7, 5, 0, "selected lower bar: the mic gain"},
        {5, 28, 0, 5, 4, 0, "lower bar, the upper one shows the mic: power"},
        {28, 9, 4, 5, 9, 4, "unselected bar: the other keeps the keyboard"},
        {4, 9, 3, 4, 9, 3, "no bar shows the level"},
    };
    for (const auto& c : cases) {
        d->squelch = 0;
        d->squelch_level = 40;
        d->pot_0 = c.pot_0;
        d->pot_1 = c.pot_1;
        d->select = c.select;
        pf.radio.clearRecord();
        d->CmRxSquelchSyl();
        EXPECT_EQ(letters(), "Q") << c.why;
        EXPECT_EQ(d->squelch, 1);
        EXPECT_EQ(d->last_squelch, 1);
        EXPECT_EQ(d->squelch_level, 127) << c.why;
        EXPECT_EQ(d->pot_0, c.want_0) << c.why;
        EXPECT_EQ(d->pot_1, c.want_1) << c.why;
        EXPECT_EQ(d->select, c.wantSelect) << c.why;
    }
}

TEST_F(RxSquelch, LevelSensitivePutsTheLevelOnABar) {
    d->squelch = 1;
    d->CmRxSquelchLev();
    EXPECT_EQ(letters(), "Q");
    EXPECT_EQ(value('Q'), 0);
    EXPECT_EQ(d->squelch, 0);
    EXPECT_EQ(selectedId(), 28);
    EXPECT_EQ(d->pot_0, 28);
}

TEST_F(RxSquelch, TheRestoreAfterAmOrFmLeavesTheBarsAlone) {
    d->squelch = 1;
    d->UpdateSquelch(0, 0);
    EXPECT_EQ(d->squelch, 0);
    EXPECT_EQ(d->pot_0, 4);
    EXPECT_EQ(d->pot_1, 5);
    EXPECT_EQ(d->select, 0);
}

TEST_F(RxSquelch, InAmTheChoiceIsNotTheOneToComeBackTo) {
    d->mode = AM;
    d->last_squelch = 1;
    d->squelch = 1;
    d->CmRxSquelchLev();
    EXPECT_EQ(d->squelch, 0);
    EXPECT_EQ(d->last_squelch, 1);
}

TEST_F(RxNoiseReduction, TheAgcSentFollowsNoiseReductionWhileTheStoredOneStays) {
    const struct {
        int noise_red, v, auto_notch, agc;
        const char* letters;
        int agcSent;
    } cases[] = {
        {1, 0, 0, 10, "OA", 10},
        {0, 1, 0, 10, "OoA", 2},  // 10 - 16 is below the floor of 2
        {0, 1, 0, 40, "OoA", 24},
        {1, 0, 1, 40, "OoA", 40},  // off with the automatic notch: 'o' carries its depth
    };
    for (const auto& c : cases) {
        d->noise_red = c.noise_red;
        d->auto_notch = c.auto_notch;
        d->agc = c.agc;
        d->nrl = 50;
        d->auto_notch_depth = 60;
        pf.radio.clearRecord();
        hist0 = d->hist_cur;
        d->UpdateNoiseRed(c.v);
        EXPECT_EQ(letters(), c.letters) << "agc " << c.agc << " on " << c.v;
        EXPECT_EQ(value('O'), c.v);
        EXPECT_EQ(value('A'), c.agcSent) << "agc " << c.agc << " on " << c.v;
        if (std::string(c.letters).find('o') != std::string::npos) {
            EXPECT_EQ(value('o'), c.v == 1 ? 50 : 60);
        }
        EXPECT_EQ(d->agc, c.agc);
        EXPECT_EQ(d->noise_red, c.v);
        EXPECT_EQ(undoEntries(), 1);
    }
    EXPECT_TRUE(texts().empty());
}

TEST_F(RxNoiseReduction, OnPutsTheLevelOnABarAndEitherWayTheDepthBarLetsGo) {
    d->CmRxNoiseRedOn();
    EXPECT_EQ(selectedId(), 29);
    EXPECT_EQ(d->pot_0, 29);
    for (const int v : {0, 1}) {
        d->pot_1 = 34;
        d->select = 4;
        d->UpdateNoiseRed(v);
        EXPECT_EQ(d->select, v == 1 ? 3 : 0) << "on " << v;  // on: the level takes the keyboard
        EXPECT_EQ(d->pot_1, 34) << "on " << v;
    }
}

TEST_F(RxNoiseReduction, ARefusedSwitchSendsNothingMore) {
    pf.radio.onFrame = ScriptedSerial::refuse("O");
    d->CmRxNoiseRedOn();
    EXPECT_EQ(letters().find_first_not_of('O'), std::string::npos) << letters();
    EXPECT_EQ(d->noise_red, 0);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("Noise Reduction")});
}

TEST_F(RxNoiseReduction, AFailedFollowUpReportsItsOwnLetterAndKeepsTheSwitch) {
    pf.radio.onFrame = ScriptedSerial::refuse("A");
    d->CmRxNoiseRedOn();
    EXPECT_EQ(d->noise_red, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("AGC speed")});
}

TEST_F(RxAttenuator, EachSwitchesTheOtherOffWithoutAnotherCommand) {
    d->pre_amp = 1;
    d->CmRxAttOn();
    EXPECT_EQ(letters(), "G");
    EXPECT_EQ(d->att, 1);
    EXPECT_EQ(d->pre_amp, 0);
    pf.radio.clearRecord();
    d->CmRxPreAmpOn();
    EXPECT_EQ(letters(), "p");
    EXPECT_EQ(d->pre_amp, 1);
    EXPECT_EQ(d->att, 0);
    pf.radio.clearRecord();
    d->att = 1;
    d->CmRxPreAmpOff();  // switching one off leaves the other as it is
    EXPECT_EQ(d->att, 1);
}

TEST_F(RxTransverter, SwitchesTheSharedFlagWithoutAnUndoEntry) {
    d->CmRxTvrOn();
    EXPECT_EQ(letters(), "h");
    EXPECT_EQ(value('h'), 1);
    EXPECT_EQ(d->globals().trans_on_off, 1);
    EXPECT_EQ(undoEntries(), 0);
    pf.radio.onFrame = ScriptedSerial::refuse("h");
    d->CmRxTvrOff();
    EXPECT_EQ(d->globals().trans_on_off, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("Transverter")});
}

TEST_F(RxTransverter, WhileTransmittingTheOperatorIsAsked) {
    d->Rx_Tx = 1;
    d->CmRxTvrOn();
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, kTransmitting);
    EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::RetryCancel);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d->globals().trans_on_off, 0);
}

TEST_F(TxVox, OnSendsTheGainAndPutsItOnABar) {
    d->vox = 90;
    d->CmTxVOXOn();
    EXPECT_EQ(letters(), "X");
    EXPECT_EQ(value('X'), 90);
    EXPECT_EQ(d->vox_on_off, 1);
    EXPECT_EQ(selectedId(), 7);
    pf.radio.clearRecord();
    d->CmTxVOXOff();
    EXPECT_EQ(value('X'), 0);
    EXPECT_EQ(d->vox, 90);
    EXPECT_EQ(undoEntries(), 2);
}

TEST_F(TxVox, TheSwitchIsKeptEvenWhenTheRadioRefuses) {
    pf.radio.onFrame = ScriptedSerial::refuse("X");
    d->CmTxVOXOn();
    EXPECT_EQ(d->vox_on_off, 1);
    EXPECT_EQ(d->select, 0);  // no bar for the level
    EXPECT_EQ(texts(), std::vector<std::string>{failure("VOX level")});
    EXPECT_EQ(undoEntries(), 0);
}

TEST_F(TxProcessorAndMonitor, SwitchingOnPutsTheirLevelOnABar) {
    d->CmTxSpecProcOn();
    EXPECT_EQ(letters(), "P");
    EXPECT_EQ(d->spec_proc, 1);
    EXPECT_EQ(selectedId(), 31);
    d->CmTxSpecMonOn();
    EXPECT_EQ(letters(), "Pe");
    EXPECT_EQ(d->spec_mon, 1);
    EXPECT_EQ(selectedId(), 19);
    EXPECT_EQ(d->pot_0, 31);  // the two took the bars in turn
    EXPECT_EQ(d->pot_1, 19);
    d->CmTxSpecProcOff();
    EXPECT_EQ(d->pot_1, 19);  // off leaves the bars alone
    EXPECT_EQ(d->select, 4);
}

TEST_F(TxBandwidth, InactiveInFm) {
    d->mode = FM;
    d->CmTxBW4p0kHz();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d->tx_bw, 2);
    EXPECT_EQ(texts(), std::vector<std::string>{kInactiveInAmFm});
}
