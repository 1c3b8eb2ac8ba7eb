// The CW menu: the keyer's options, the CW offset and filter default, and the nine transmit
// buffers with their editing and sending.
#include <cctype>
#include <cstring>
#include <string>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "functions/rules/morse.h"
#include "functions/slide_bar_commands.h"
#include "radio/radio_description.h"

namespace {
// The parameter ids of the keyer's levels on the slide bars.
constexpr int kKeyerSpeed = 16;
constexpr int kKeyerDynamics = 17;
constexpr int kKeyerWeight = 18;
constexpr int kSidetone = 19;

constexpr int kBufferChars = kCwBufLen - 1;

void levelCommand(DFrame& d, int id, int letter) {
    endFrequencyEntry(d);
    putOnBar(d, id, letter);
}

void updateCwFilter(DFrame& d, int narrow) {
    endFrequencyEntry(d);
    if (!sendChoice(d, 'c', narrow)) return;
    d.cw_fil = narrow;
    // In CW the receive filter follows at once; other modes pick it up on the change to CW.
    if (d.mode == CW) d.UpdateBPF(cwFilter(narrow != 0));
    d.SaveHist();
}

std::string bufferCaption(int k) {
    const char digit = static_cast<char>('0' + k);
    return std::string("CW Tx Buffer ") + digit + "       Send with Ctrl + keypad " + digit;
}
}  // namespace

// Keyer options

void DFrame::UpdateQSK(int value) {
    if (!sendChoice(*this, 'q', value)) return;
    cw_key_qsk = value;
    DrawMode(0, select == keyfocus::Mode ? 2 : 1);  // the mode button shows "QSK" in CW
    SaveHist();
}

void DFrame::UpdateCWKeyMode(int value) {
    if (!sendChoice(*this, 'K', value)) return;
    cw_key_mode = value;
    SaveHist();
}

void DFrame::UpdateCWOff(int value) {
    if (!sendChoice(*this, 'C', value / 100)) return;
    cw_off = value;
    DrawDispVal(20, 0);
    SaveHist();
}

void DFrame::CmCWKeyQSKOff() {
    endFrequencyEntry(*this);
    UpdateQSK(0);
}
void DFrame::CmCWKeyQSKOn() {
    endFrequencyEntry(*this);
    UpdateQSK(1);
}

void DFrame::CmCWKeySpd() {
    levelCommand(*this, kKeyerSpeed, 'S');
}
void DFrame::CmCWKeyDyn() {
    levelCommand(*this, kKeyerDynamics, 'D');
}
void DFrame::CmCWKeyWt() {
    levelCommand(*this, kKeyerWeight, 'w');
}
// The same bar carries the speech-monitor level outside CW.
void DFrame::CmSidetone() {
    levelCommand(*this, kSidetone, 's');
}

void DFrame::CmCWKeyModeLH() {
    endFrequencyEntry(*this);
    UpdateCWKeyMode(1);
}
void DFrame::CmCWKeyModeRH() {
    endFrequencyEntry(*this);
    UpdateCWKeyMode(2);
}
void DFrame::CmCWKeyModeST() {
    endFrequencyEntry(*this);
    UpdateCWKeyMode(3);
}

// CW offsets and filter default

void DFrame::CmCWOff300() {
    endFrequencyEntry(*this);
    UpdateCWOff(300);
}
void DFrame::CmCWOff400() {
    endFrequencyEntry(*this);
    UpdateCWOff(400);
}
void DFrame::CmCWOff500() {
    endFrequencyEntry(*this);
    UpdateCWOff(500);
}
void DFrame::CmCWOff600() {
    endFrequencyEntry(*this);
    UpdateCWOff(600);
}
void DFrame::CmCWOff700() {
    endFrequencyEntry(*this);
    UpdateCWOff(700);
}
void DFrame::CmCWOff800() {
    endFrequencyEntry(*this);
    UpdateCWOff(800);
}

void DFrame::CmCWFilWid() {
    updateCwFilter(*this, 0);
}
void DFrame::CmCWFilNar() {
    updateCwFilter(*this, 1);
}

// Transmit buffers

void DFrame::GetCWBuf(int k) {
    if (k < 1 || k > kCwBuffers) return;
    char* buf = cw_buf[k - 1];
    const auto typed = pf.dialogs().inputBox(bufferCaption(k), "Enter message (max 59 characters)",
                                             std::string(buf, strnlen(buf, kCwBufLen)), kBufferChars);
    if (!typed) return;
    const std::string kept = cwBufferText(std::string_view(*typed).substr(0, kBufferChars));
    std::memset(buf, 0, kCwBufLen);
    std::memcpy(buf, kept.data(), kept.size());
    command(cmd::CwBuffers);  // the buffers window shows the new text
}

void DFrame::CmCWBuf1() {
    endFrequencyEntry(*this);
    GetCWBuf(1);
}
void DFrame::CmCWBuf2() {
    endFrequencyEntry(*this);
    GetCWBuf(2);
}
void DFrame::CmCWBuf3() {
    endFrequencyEntry(*this);
    GetCWBuf(3);
}
void DFrame::CmCWBuf4() {
    endFrequencyEntry(*this);
    GetCWBuf(4);
}
void DFrame::CmCWBuf5() {
    endFrequencyEntry(*this);
    GetCWBuf(5);
}
void DFrame::CmCWBuf6() {
    endFrequencyEntry(*this);
    GetCWBuf(6);
}
void DFrame::CmCWBuf7() {
    endFrequencyEntry(*this);
    GetCWBuf(7);
}
void DFrame::CmCWBuf8() {
    endFrequencyEntry(*this);
    GetCWBuf(8);
}
void DFrame::CmCWBuf9() {
    endFrequencyEntry(*this);
    GetCWBuf(9);
}

void DFrame::SendCWBuf(int k) {
    if (k < 1 || k > kCwBuffers) return;
    if (!settingOpen(*this, 'v')) return;  // 'v' is inactive in AM and FM
    if (mode != CW) {
        UpdateMode(CW);
        DrawMode(0, 0);
    }
    RestoreDisp();
    const char* buf = cw_buf[k - 1];
    if (buf[0] == 0) {
        pf.dialogs().messageBox("This CW buffer is empty.", title(), Buttons::OkCancel);
        return;
    }
    SendMorseText(std::string_view(buf, strnlen(buf, kCwBufLen)));
}
