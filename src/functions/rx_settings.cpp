// The Rx menu: transverter, AGC, attenuator and preamplifier, squelch and noise reduction.
#include "core/dframe.h"
#include "functions/rules/setting_bars.h"
#include "functions/slide_bar_commands.h"
#include "radio/rules/setting_values.h"

namespace {
constexpr int kSquelchLevelId = 28;
constexpr int kNoiseLevelId = 29;

// Syllabic squelch has no level: a bar showing it gives up the keyboard and takes another
// parameter.
void retireSquelchLevelBar(DFrame& d) {
    const int bar = barShowing(d.pot_0, d.pot_1, kSquelchLevelId);
    if (bar == 0) return;
    if (d.select == (bar == kUpperBar ? 3 : 4)) {
        d.ClearSelect();
        d.select = keyfocus::None;
    }
    int& shown = bar == kUpperBar ? d.pot_0 : d.pot_1;
    shown = squelchLevelReplacement(bar == kUpperBar ? d.pot_1 : d.pot_0);
    d.DrawPot(bar, 0, 0, 1);
}
}  // namespace

void DFrame::UpdateTransverter(int value) {
    if (!settingOpen(*this, 'h')) return;
    RestoreDisp();
    if (Send_cmd('h', value) == 1)
        g.trans_on_off = value;
    else
        Notify('h');
    // The displays and the band bar's limits include the offset either way.
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    DrawBandPot(0, 1);
}

void DFrame::UpdateAtt(int value) {
    if (!sendChoice(*this, 'G', value)) return;
    att = value;
    if (value == 1) pre_amp = 0;  // the radio switches the preamplifier off itself
    DrawDispVal(13, 0);
    SaveHist();
}

void DFrame::UpdatePreAmp(int value) {
    if (!sendChoice(*this, 'p', value)) return;
    pre_amp = value;
    if (value == 1) att = 0;  // the radio switches the attenuator off itself
    DrawDispVal(27, 0);
    SaveHist();
}

void DFrame::UpdateSquelch(int value, int flag) {
    if (!settingOpen(*this, 'Q')) return;
    if (value == 1 && (mode == AM || mode == FM)) {
        CommandInhibit('I');  // says the parameter is inactive in AM and FM
        return;
    }
    RestoreDisp();
    if (Send_cmd('Q', value) != 1) {
        Notify('Q');
        return;
    }
    squelch = value;
    DrawDispVal(14, 0);
    // The operator's choice, to come back to after AM or FM.
    if (mode == CW || mode == USB || mode == LSB) last_squelch = value;
    SaveHist();

    if (value == 1) {
        squelch_level = 127;
        DrawSquelch(1);
        retireSquelchLevelBar(*this);
    } else if (flag == 1) {
        putOnBar(*this, kSquelchLevelId, 'L');  // the level goes with level-sensitive squelch
    }
}

void DFrame::UpdateNoiseRed(int value) {
    if (!settingOpen(*this, 'O')) return;
    RestoreDisp();
    if (Send_cmd('O', value) != 1) {
        Notify('O');
        return;
    }
    noise_red = value;
    DrawNoiseRed(0);
    if (value == 1) {
        if (Send_cmd('o', nrl) != 1) Notify('o');
        CmRxNRL();
    } else {
        // 'o' goes back to carrying the automatic notch's depth.
        if (auto_notch == 1 && Send_cmd('o', auto_notch_depth) != 1) Notify('o');
        redrawBarShowing(*this, kNoiseLevelId, 1);
    }
    // Noise reduction wants a faster AGC; the stored speed stays the operator's.
    if (Send_cmd('A', agcSent(agc, value)) != 1) Notify('A');
    CheckAutoNotchDepth();
    SaveHist();
}

void DFrame::CmRxTvrOff() {
    endFrequencyEntry(*this);
    UpdateTransverter(0);
}
void DFrame::CmRxTvrOn() {
    endFrequencyEntry(*this);
    UpdateTransverter(1);
}

void DFrame::CmRxAGC() {
    endFrequencyEntry(*this);
    if (putOnBar(*this, 12, 'A')) DrawDispVal(12, 1);
}

void DFrame::CmRxAGCAction() {
    endFrequencyEntry(*this);
    putOnBar(*this, 33, 'g');
}

void DFrame::CmRxAttOff() {
    endFrequencyEntry(*this);
    UpdateAtt(0);
}
void DFrame::CmRxAttOn() {
    endFrequencyEntry(*this);
    UpdateAtt(1);
}
void DFrame::CmRxPreAmpOff() {
    endFrequencyEntry(*this);
    UpdatePreAmp(0);
}
void DFrame::CmRxPreAmpOn() {
    endFrequencyEntry(*this);
    UpdatePreAmp(1);
}
void DFrame::CmRxSquelchLev() {
    endFrequencyEntry(*this);
    UpdateSquelch(0, 1);
}
void DFrame::CmRxSquelchSyl() {
    endFrequencyEntry(*this);
    UpdateSquelch(1, 1);
}
void DFrame::CmRxNoiseRedOff() {
    endFrequencyEntry(*this);
    UpdateNoiseRed(0);
}
void DFrame::CmRxNoiseRedOn() {
    endFrequencyEntry(*this);
    UpdateNoiseRed(1);
}

void DFrame::CmRxNRL() {
    endFrequencyEntry(*this);
    putOnBar(*this, kNoiseLevelId, 'o');
}
