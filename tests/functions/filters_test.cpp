// The Filters menu against a scripted radio, and the slide-bar procedure every level command
// shares: which bar a parameter lands on, what crosses the line, what the operator is told.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "functions/rules/setting_bars.h"
#include "functions/setting_panel.h"
#include "support/panel_fixture.h"

namespace {
using FilterPanel = SettingPanel;

class FilterCommands : public FilterPanel {};
class FilterLevelBars : public FilterPanel {};
class FilterNotch : public FilterPanel {};
}  // namespace

TEST(FilterBarChoice, AParameterKeepsItsBarElseTakesTheNextOne) {
    const struct {
        int pot_0, pot_1, next_pot;
        std::initializer_list<int> ids;
        int bar;
    } cases[] = {
        {4, 5, 6, {4}, 6},      {4, 5, 6, {5}, 7},      {4, 5, 7, {2}, 7},
        {4, 5, 6, {2}, 6},      {3, 34, 6, {34, 3}, 7}, {3, 34, 7, {3, 34}, 6},  // the preferred id wins
        {4, 34, 6, {3, 34}, 7}, {4, 5, 7, {3, 34}, 7},  // else the related one, else next
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseBar(c.pot_0, c.pot_1, c.next_pot, c.ids), c.bar)
            << c.pot_0 << "/" << c.pot_1 << " next " << c.next_pot << " first id " << *c.ids.begin();
    EXPECT_EQ(barShowing(4, 5, 9), 0);
    EXPECT_EQ(otherBar(6), 7);
    EXPECT_EQ(otherBar(7), 6);
    EXPECT_EQ(squelchLevelReplacement(5), 4);
    EXPECT_EQ(squelchLevelReplacement(4), 5);
    EXPECT_EQ(squelchLevelReplacement(7), 5);
}

TEST_F(FilterCommands, DatMedSendsTheFilterThenTheIfShiftAsASignedByte) {
    d->ifshift = 100;
    d->CmFilBPFDATMed();
    EXPECT_EQ(letters(), "BI");
    EXPECT_EQ(value('B'), 11);
    EXPECT_EQ(value('I'), -28);
    EXPECT_EQ(d->bpf, 11);
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_TRUE(texts().empty());
}

TEST_F(FilterCommands, EveryFilterEntrySendsItsOwnValue) {
    const std::function<void(DFrame&)> entries[] = {
        &DFrame::CmFilBPF3p5kHz, &DFrame::CmFilBPF2p7kHz, &DFrame::CmFilBPF2p4kHz, &DFrame::CmFilBPF2p1kHz,
        &DFrame::CmFilBPF1p7kHz, &DFrame::CmFilBPF1kHz,   &DFrame::CmFilBPF500Hz,  &DFrame::CmFilBPF200Hz,
        &DFrame::CmFilBPF100Hz,  &DFrame::CmFilBPFDATHi,  &DFrame::CmFilBPFDATMed,
    };
    int expected = 1;
    for (auto entry : entries) {
        pf.radio.clearRecord();
        entry(*d);
        EXPECT_EQ(value('B'), expected) << "entry " << expected;
        EXPECT_EQ(d->bpf, expected);
        ++expected;
    }
}

TEST_F(FilterCommands, RefusedFilterKeepsTheOldOneAndSendsNoIfShift) {
    pf.radio.onFrame = ScriptedSerial::refuse("B");
    d->bpf = 3;
    d->CmFilBPF500Hz();
    EXPECT_EQ(d->bpf, 3);
    EXPECT_EQ(letters().find('I'), std::string::npos);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("Bandpass Filter")});
    EXPECT_EQ(undoEntries(), 0);
}

TEST_F(FilterCommands, RefusedIfShiftReportsItselfAndKeepsTheFilter) {
    pf.radio.onFrame = ScriptedSerial::refuse("I");
    d->CmFilBPF500Hz();
    EXPECT_EQ(d->bpf, 7);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("IF Shift")});
    EXPECT_EQ(undoEntries(), 1);
}

TEST_F(FilterCommands, InAmTheFilterIsInactive) {
    d->mode = AM;
    d->bpf = 12;
    d->CmFilBPF1kHz();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d->bpf, 12);
    EXPECT_EQ(texts(), std::vector<std::string>{kInactiveInAmFm});
}

TEST_F(FilterLevelBars, PowerOutTwiceStaysOnTheSameBar) {
    // Factory bars: power on the upper one, microphone gain on the lower one, upper bar next.
    d->CmTxPwrout();
    EXPECT_EQ(d->pot_0, 4);
    EXPECT_EQ(d->select, 3);
    d->CmTxPwrout();
    EXPECT_EQ(d->pot_0, 4);
    EXPECT_EQ(d->pot_1, 5);
    EXPECT_EQ(d->select, 3);
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(FilterLevelBars, IfShiftThenPowerOutTakeBothBarsInTurn) {
    d->CmFilIFShift();
    EXPECT_EQ(d->pot_0, 2);
    EXPECT_EQ(d->next_pot, 7);
    d->CmTxPwrout();
    EXPECT_EQ(d->pot_0, 2);
    EXPECT_EQ(d->pot_1, 4);
    EXPECT_EQ(d->select, 4);
    EXPECT_EQ(d->next_pot, 6);
    d->CmRxAGC();
    EXPECT_EQ(d->pot_0, 12);
    EXPECT_EQ(d->pot_1, 4);
    EXPECT_EQ(d->select, 3);
}

TEST_F(FilterLevelBars, EveryLevelCommandPutsItsParameterOnABarWithTheKeyboard) {
    const struct {
        std::function<void(DFrame&)> command;
        int id;
    } cases[] = {
        {&DFrame::CmFilIFShift, 2},     {&DFrame::CmTxPwrout, 4},  {&DFrame::CmTxMic, 5},
        {&DFrame::CmTxVOXLevel, 7},     {&DFrame::CmTxAntiVOX, 8}, {&DFrame::CmTxVOXDly, 9},
        {&DFrame::CmRxAGC, 12},         {&DFrame::CmTxEq, 22},     {&DFrame::CmRxNRL, 29},
        {&DFrame::CmTxSpecProcCom, 31}, {&DFrame::CmRxRIT, 32},    {&DFrame::CmRxAGCAction, 33},
    };
    for (const auto& c : cases) {
        d->pot_0 = 16;  // keyer speed and dynamics: none of the commands' parameters
        d->pot_1 = 17;
        d->next_pot = 7;
        d->select = 0;
        c.command(*d);
        EXPECT_EQ(d->pot_1, c.id) << "id " << c.id;
        EXPECT_EQ(d->select, 4) << "id " << c.id;
        EXPECT_EQ(d->next_pot, 6) << "id " << c.id;
    }
    EXPECT_EQ(letters(), "");
    EXPECT_TRUE(texts().empty());
}

TEST_F(FilterLevelBars, InAmTheAgcIsInactiveAndNoBarChanges) {
    d->mode = AM;
    d->CmRxAGC();
    EXPECT_EQ(texts(), std::vector<std::string>{kInactiveInAmFm});
    EXPECT_EQ(d->pot_0, 4);
    EXPECT_EQ(d->pot_1, 5);
    EXPECT_EQ(d->next_pot, 6);
    EXPECT_EQ(d->select, 0);
}

TEST_F(FilterNotch, AutomaticSendsWidth3AndTheDepthWhileNoiseReductionIsOff) {
    d->auto_notch_depth = 77;
    d->CmFilNotchAuto();
    EXPECT_EQ(letters(), "No");
    EXPECT_EQ(value('N'), 3);
    EXPECT_EQ(value('o'), 77);
    EXPECT_EQ(d->auto_notch, 1);
    EXPECT_EQ(d->notch_width, 0);  // the width the operator chose stays
    EXPECT_EQ(selectedId(), 34);
    EXPECT_EQ(undoEntries(), 1);
}

TEST_F(FilterNotch, AutomaticWithNoiseReductionOnLeavesTheLevelOnO) {
    d->noise_red = 1;
    d->CmFilNotchAuto();
    EXPECT_EQ(letters(), "N");
    EXPECT_EQ(d->auto_notch, 1);
}

TEST_F(FilterNotch, AutomaticAlreadyOnDoesNothing) {
    d->auto_notch = 1;
    d->CmFilNotchAuto();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(undoEntries(), 0);
}

TEST_F(FilterNotch, SwitchingTheAutomaticOffSendsTheNotchAndTheLevelAndDropsTheDepthBar) {
    d->auto_notch = 1;
    d->notch = 60;
    d->nrl = 90;
    d->pot_1 = 34;
    d->select = 4;
    d->UpdateAutoNotch();
    EXPECT_EQ(letters(), "no");
    EXPECT_EQ(value('n'), 60);
    EXPECT_EQ(value('o'), 90);
    EXPECT_EQ(d->auto_notch, 0);
    EXPECT_EQ(d->select, 0);      // the depth means nothing now
    EXPECT_EQ(undoEntries(), 0);  // the menu command pushes, not the operation
}

TEST_F(FilterNotch, ManualTakesTheDepthsBarAndEndsTheAutomatic) {
    d->auto_notch = 1;
    d->notch = 60;
    d->pot_0 = 4;
    d->pot_1 = 34;
    d->next_pot = 6;
    d->CmFilNotchMan();
    EXPECT_EQ(letters(), "n");
    EXPECT_EQ(value('n'), 60);
    EXPECT_EQ(d->auto_notch, 0);
    EXPECT_EQ(d->pot_1, 3);
    EXPECT_EQ(d->select, 4);
    EXPECT_EQ(d->next_pot, 6);
    EXPECT_EQ(undoEntries(), 1);
}

TEST_F(FilterNotch, RefusedManualNotchKeepsTheAutomatic) {
    pf.radio.onFrame = ScriptedSerial::refuse("n");
    d->auto_notch = 1;
    d->CmFilNotchMan();
    EXPECT_EQ(d->auto_notch, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("Notch Filter")});
}

TEST_F(FilterNotch, RefusedAutomaticIsReportedAsTheNotch) {
    pf.radio.onFrame = ScriptedSerial::refuse("N");
    d->CmFilNotchAuto();
    EXPECT_EQ(d->auto_notch, 0);
    EXPECT_EQ(letters().find('o'), std::string::npos);
    EXPECT_EQ(texts(), std::vector<std::string>{failure("Notch Filter")});
}

TEST_F(FilterNotch, WidthIsSentAndStored) {
    d->CmFilNotchNar();
    EXPECT_EQ(letters(), "N");
    EXPECT_EQ(value('N'), 2);
    EXPECT_EQ(d->notch_width, 2);
    d->CmFilNotchMed();
    EXPECT_EQ(d->notch_width, 1);
    EXPECT_EQ(undoEntries(), 2);
}

TEST_F(FilterNotch, DepthBarGivesUpTheKeyboardOnlyWhenItHasIt) {
    d->pot_0 = 34;
    d->pot_1 = 3;
    d->select = 4;
    d->CheckAutoNotchDepth();
    EXPECT_EQ(d->select, 4);
    d->select = 3;
    d->CheckAutoNotchDepth();
    EXPECT_EQ(d->select, 0);
    EXPECT_EQ(d->pot_0, 34);  // the bar keeps its parameter
}
