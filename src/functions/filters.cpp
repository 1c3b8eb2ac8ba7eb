// The Filters menu: the band-pass filter, the IF shift bar and the notch, manual or automatic,
// with its width.
#include "core/dframe.h"
#include "functions/rules/setting_bars.h"
#include "functions/slide_bar_commands.h"
#include "radio/rules/setting_values.h"

namespace {
constexpr int kNotchId = 3;
constexpr int kNotchDepthId = 34;
constexpr int kNoiseLevelId = 29;
constexpr int kAutoNotchWidth = 3;  // 'N' 3 selects the automatic notch

// The noise-reduction level is active or not depending on the notch: its bar is redrawn.
void redrawNoiseLevelBar(DFrame& d) {
    redrawBarShowing(d, kNoiseLevelId, 1);
}

// The manual notch and what it leaves behind; false when the lock or the gate refused.
bool manualNotch(DFrame& d) {
    if (!settingOpen(d, 'n')) return false;
    showOnBar(d, chooseBar(d.pot_0, d.pot_1, d.next_pot, {kNotchId, kNotchDepthId}), kNotchId);
    if (d.Send_cmd('n', d.notch) == 1)
        d.auto_notch = 0;
    else
        d.Notify('n');
    d.CheckAutoNotchDepth();
    d.DrawDispVal(kNotchId, 1);
    redrawNoiseLevelBar(d);
    return true;
}

// Switches the automatic notch over; false when the lock or the gate refused.
bool toggleAutoNotch(DFrame& d) {
    if (!settingOpen(d, 'n')) return false;
    d.RestoreDisp();
    if (d.auto_notch == 1) {
        // Back to the manual notch: 'o' carries the noise-reduction level again.
        if (d.Send_cmd('n', d.notch) == 1) {
            d.auto_notch = 0;
            if (d.Send_cmd('o', d.nrl) != 1) d.Notify('o');
        } else {
            d.Notify('n');
        }
        d.CheckAutoNotchDepth();
    } else if (d.Send_cmd('N', kAutoNotchWidth) == 1) {
        d.auto_notch = 1;
        // Without noise reduction 'o' carries the notch depth, which goes on a bar.
        if (d.noise_red == 0 && d.Send_cmd('o', d.auto_notch_depth) != 1) d.Notify('o');
        showOnBar(d, chooseBar(d.pot_0, d.pot_1, d.next_pot, {kNotchDepthId, kNotchId}), kNotchDepthId);
    } else {
        d.Notify('n');
    }
    d.DrawDispVal(kNotchId, 0);
    redrawNoiseLevelBar(d);
    return true;
}
}  // namespace

void DFrame::UpdateBPF(int value) {
    if (!sendChoice(*this, 'B', value)) return;
    bpf = value;
    DrawDispVal(1, 0);
    // The radio centres a new filter: the IF shift is sent again.
    if (Send_cmd('I', offset128(ifshift)) != 1) Notify('I');
    SaveHist();
}

void DFrame::UpdateManNotch() {
    manualNotch(*this);
}

void DFrame::UpdateAutoNotch() {
    toggleAutoNotch(*this);
}

void DFrame::UpdateNotchWidth(int value) {
    if (!sendChoice(*this, 'N', value)) return;
    notch_width = value;
    const int bar = barShowing(pot_0, pot_1, kNotchId);
    const bool selected = (bar == kUpperBar && select == keyfocus::UpperBar) ||
                          (bar == kLowerBar && select == keyfocus::LowerBar);
    DrawDispVal(kNotchId, selected ? 1 : 0);
    SaveHist();
}

void DFrame::CheckAutoNotchDepth() {
    // After a notch or noise-reduction change: a bar holding the depth gives up the keyboard,
    // or is redrawn so that its title shows whether the depth is active now.
    const int selected = select == keyfocus::UpperBar ? pot_0 : select == keyfocus::LowerBar ? pot_1 : 0;
    if (selected == kNotchDepthId) {
        ClearSelect();
        select = keyfocus::None;
    } else {
        redrawBarShowing(*this, kNotchDepthId, 1);
    }
}

void DFrame::CmFilBPF3p5kHz() {
    endFrequencyEntry(*this);
    UpdateBPF(1);
}
void DFrame::CmFilBPF2p7kHz() {
    endFrequencyEntry(*this);
    UpdateBPF(2);
}
void DFrame::CmFilBPF2p4kHz() {
    endFrequencyEntry(*this);
    UpdateBPF(3);
}
void DFrame::CmFilBPF2p1kHz() {
    endFrequencyEntry(*this);
    UpdateBPF(4);
}
void DFrame::CmFilBPF1p7kHz() {
    endFrequencyEntry(*this);
    UpdateBPF(5);
}
void DFrame::CmFilBPF1kHz() {
    endFrequencyEntry(*this);
    UpdateBPF(6);
}
void DFrame::CmFilBPF500Hz() {
    endFrequencyEntry(*this);
    UpdateBPF(7);
}
void DFrame::CmFilBPF200Hz() {
    endFrequencyEntry(*this);
    UpdateBPF(8);
}
void DFrame::CmFilBPF100Hz() {
    endFrequencyEntry(*this);
    UpdateBPF(9);
}
void DFrame::CmFilBPFDATHi() {
    endFrequencyEntry(*this);
    UpdateBPF(10);
}
void DFrame::CmFilBPFDATMed() {
    endFrequencyEntry(*this);
    UpdateBPF(11);
}

void DFrame::CmFilIFShift() {
    endFrequencyEntry(*this);
    if (putOnBar(*this, 2, 'I')) DrawDispVal(2, 1);
}

void DFrame::CmFilNotchMan() {
    endFrequencyEntry(*this);
    if (manualNotch(*this)) SaveHist();
}

void DFrame::CmFilNotchAuto() {
    endFrequencyEntry(*this);
    if (auto_notch == 1) return;  // already on
    if (toggleAutoNotch(*this)) SaveHist();
}

void DFrame::CmFilNotchWid() {
    endFrequencyEntry(*this);
    UpdateNotchWidth(0);
}
void DFrame::CmFilNotchMed() {
    endFrequencyEntry(*this);
    UpdateNotchWidth(1);
}
void DFrame::CmFilNotchNar() {
    endFrequencyEntry(*this);
    UpdateNotchWidth(2);
}
