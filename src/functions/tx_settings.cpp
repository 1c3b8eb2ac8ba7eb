// The Tx menu: power, microphone gain, speech processor and monitor, VOX, amplifier,
// equaliser and transmit bandwidth.
#include "core/dframe.h"
#include "functions/slide_bar_commands.h"
#include "radio/rules/setting_values.h"

void DFrame::UpdateSpecProc(int value) {
    if (!sendChoice(*this, 'P', value)) return;
    spec_proc = value;
    DrawSpecProc(0);
    SaveHist();
    if (value == 1) CmTxSpecProcCom();  // the compression goes with it
}

void DFrame::UpdateSpecMon(int value) {
    if (!sendChoice(*this, 'e', value)) return;
    spec_mon = value;
    SaveHist();
    if (value == 1) CmSidetone();  // the monitor's level
}

void DFrame::UpdateVOX(int value) {
    if (!settingOpen(*this, 'X')) return;
    RestoreDisp();
    // Stored first: the value sent depends on it (VOX off is gain 0), and it stays even when
    // the radio does not answer.
    vox_on_off = value;
    if (Send_cmd('X', voxSent(*this)) != 1) {
        Notify('X');
        return;
    }
    SaveHist();
    if (value == 1) CmTxVOXLevel();
}

void DFrame::UpdateAmp(int value) {
    if (!sendChoice(*this, 'a', value)) return;
    amp = value;
    SaveHist();
}

void DFrame::UpdateTxBW(int value) {
    endFrequencyEntry(*this);
    if (!sendChoice(*this, 'l', value)) return;
    tx_bw = value;
    SaveHist();
}

void DFrame::CmTxPwrout() {
    endFrequencyEntry(*this);
    if (putOnBar(*this, 4, 'W')) DrawDispVal(4, 1);
}

void DFrame::CmTxMic() {
    endFrequencyEntry(*this);
    putOnBar(*this, 5, 'm');
}

void DFrame::CmTxSpecProcOff() {
    endFrequencyEntry(*this);
    UpdateSpecProc(0);
}
void DFrame::CmTxSpecProcOn() {
    endFrequencyEntry(*this);
    UpdateSpecProc(1);
}

void DFrame::CmTxSpecProcCom() {
    endFrequencyEntry(*this);
    putOnBar(*this, 31, 'H');
}

void DFrame::CmTxSpecMonOff() {
    endFrequencyEntry(*this);
    UpdateSpecMon(0);
}
void DFrame::CmTxSpecMonOn() {
    endFrequencyEntry(*this);
    UpdateSpecMon(1);
}
void DFrame::CmTxVOXOff() {
    endFrequencyEntry(*this);
    UpdateVOX(0);
}
void DFrame::CmTxVOXOn() {
    endFrequencyEntry(*this);
    UpdateVOX(1);
}

void DFrame::CmTxVOXLevel() {
    endFrequencyEntry(*this);
    putOnBar(*this, 7, 'X');
}

void DFrame::CmTxAntiVOX() {
    endFrequencyEntry(*this);
    putOnBar(*this, 8, 'Y');
}

void DFrame::CmTxVOXDly() {
    endFrequencyEntry(*this);
    putOnBar(*this, 9, 'y');
}

void DFrame::CmTxAmpOff() {
    endFrequencyEntry(*this);
    UpdateAmp(0);
}
void DFrame::CmTxAmpOn() {
    endFrequencyEntry(*this);
    UpdateAmp(1);
}

void DFrame::CmTxEq() {
    endFrequencyEntry(*this);
    putOnBar(*this, 22, 'E');
}

void DFrame::CmTxBW4p0kHz() {
    UpdateTxBW(1);
}
void DFrame::CmTxBW3p1kHz() {
    UpdateTxBW(2);
}
