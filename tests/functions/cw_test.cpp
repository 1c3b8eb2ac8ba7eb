#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/panel_fixture.h"

namespace {
class CwPanel : public PanelFixture {
protected:
    DFrame& d = connected();

    std::string wire() const { return pf.radio.wire(); }
    void setBuffer(int k, const char* text) {
        std::memset(d.cw_buf[k - 1], 0, kCwBufLen);
        std::strcpy(d.cw_buf[k - 1], text);
    }
};
}  // namespace

TEST_F(CwPanel, KeyerChoicesSendTheirLetterAndStoreOnAcknowledgement) {
    const struct {
        std::function<void(DFrame&)> command;
        const char* sent;
        int RadioSetting::*member;
        int stored;
    } cases[] = {
        {&DFrame::CmCWKeyQSKOn, "q1", &RadioSetting::cw_key_qsk, 1},
        {&DFrame::CmCWKeyQSKOff, "q0", &RadioSetting::cw_key_qsk, 0},
        {&DFrame::CmCWKeyModeLH, "K1", &RadioSetting::cw_key_mode, 1},
        {&DFrame::CmCWKeyModeST, "K3", &RadioSetting::cw_key_mode, 3},
        {&DFrame::CmCWKeyModeRH, "K2", &RadioSetting::cw_key_mode, 2},
        {&DFrame::CmCWOff300, "C3", &RadioSetting::cw_off, 300},
        {&DFrame::CmCWOff700, "C7", &RadioSetting::cw_off, 700},
        {&DFrame::CmCWOff800, "C8", &RadioSetting::cw_off, 800},
    };
    for (const auto& c : cases) {
        pf.radio.clearRecord();
        const int hist = d.hist_new;
        c.command(d);
        EXPECT_EQ(wire(), c.sent);
        EXPECT_EQ(d.*c.member, c.stored) << c.sent;
        EXPECT_NE(d.hist_new, hist) << c.sent << " pushes the undo ring";
    }
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(CwPanel, RefusedKeyerChoiceKeepsTheOldValue) {
    pf.radio.onFrame = ScriptedSerial::refuse("C");
    d.cw_off = 800;
    const int hist = d.hist_new;
    d.CmCWOff500();
    EXPECT_EQ(d.cw_off, 800);
    EXPECT_EQ(d.hist_new, hist);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Unable to command CW Offset.\nPlease check radio."});

    pf.dlg.shown.clear();
    pf.radio.clearRecord();
    d.lockit = 1;
    d.CmCWKeyQSKOn();
    d.CmCWKeySpd();
    d.CmCWFilNar();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(CwPanel, FilterDefaultFollowsAtOnceOnlyInCw) {
    d.mode = USB;
    d.bpf = 2;
    d.CmCWFilNar();
    EXPECT_EQ(wire(), "c1");
    EXPECT_EQ(d.cw_fil, 1);
    EXPECT_EQ(d.bpf, 2);

    pf.radio.clearRecord();
    d.mode = CW;
    d.ifshift = 128;
    d.CmCWFilWid();
    EXPECT_EQ(wire(), "c0 B3 I0");  // "2.4kHz", then the IF shift again
    EXPECT_EQ(d.cw_fil, 0);
    EXPECT_EQ(d.bpf, 3);

    pf.radio.clearRecord();
    d.CmCWFilNar();
    EXPECT_EQ(wire(), "c1 B7 I0");  // "500Hz"
    EXPECT_EQ(d.bpf, 7);
}

TEST_F(CwPanel, KeyerLevelsGoOnTheSlideBars) {
    const struct {
        std::function<void(DFrame&)> command;
        int id;
    } cases[] = {{&DFrame::CmCWKeySpd, 16},
                 {&DFrame::CmCWKeyDyn, 17},
                 {&DFrame::CmCWKeyWt, 18},
                 {&DFrame::CmSidetone, 19}};
    for (const auto& c : cases) {
        const int bar = d.next_pot;
        c.command(d);
        EXPECT_EQ(bar == 6 ? d.pot_0 : d.pot_1, c.id);
        EXPECT_EQ(d.select, bar == 6 ? 3 : 4) << c.id;
        EXPECT_NE(d.next_pot, bar) << "the next level goes to the other bar";
    }
    // A level already on a bar stays there, whichever bar's turn it is.
    const bool upper = d.pot_0 == 18;
    ASSERT_TRUE(upper || d.pot_1 == 18);
    d.next_pot = upper ? 7 : 6;
    d.CmCWKeyWt();
    EXPECT_EQ(upper ? d.pot_0 : d.pot_1, 18);
    EXPECT_EQ(upper ? d.pot_1 : d.pot_0, 19);
    EXPECT_EQ(d.select, upper ? 3 : 4);
    EXPECT_TRUE(pf.radio.frames.empty()) << "the bar sends when it moves, not when chosen";
}

TEST_F(CwPanel, EditingKeepsWhatCanBeSent) {
    setBuffer(3, "OLD");
    pf.dlg.inputs.push_back("hello!");
    d.CmCWBuf3();
    ASSERT_EQ(pf.dlg.prompts.size(), 1u);
    EXPECT_EQ(pf.dlg.prompts[0],
              "CW Tx Buffer 3       Send with Ctrl + keypad 3|Enter message (max 59 characters)");
    EXPECT_STREQ(d.cw_buf[2], "hello");
    for (int i = 5; i < kCwBufLen; ++i) EXPECT_EQ(d.cw_buf[2][i], 0) << i;

    d.GetCWBuf(3);  // cancelled
    EXPECT_STREQ(d.cw_buf[2], "hello");

    pf.dlg.inputs.push_back(std::string(70, 'x'));
    d.GetCWBuf(9);
    EXPECT_EQ(std::string(d.cw_buf[8]), std::string(59, 'x'));
    EXPECT_EQ(d.cw_buf[8][59], 0);
}

TEST_F(CwPanel, BufferIsSentAsElementsWithWordSpaces) {
    d.mode = CW;
    setBuffer(1, "CQ DE");
    d.SendCWBuf(1);
    EXPECT_EQ(wire(),
              "v1 v0 v1 v0 v2 "  // C
              "v1 v1 v0 v1 v2 "  // Q
              "v3 "              // word space
              "v1 v0 v0 v2 "     // D
              "v0 v2");          // E
    EXPECT_TRUE(pf.dlg.shown.empty());

    pf.radio.clearRecord();
    setBuffer(2, "hello");
    d.SendCWBuf(2);
    EXPECT_EQ(wire(), "v0 v0 v0 v0 v2 v0 v2 v0 v1 v0 v0 v2 v0 v1 v0 v0 v2 v1 v1 v1 v2");  // H E L L O
}

TEST_F(CwPanel, SendingInUsbSwitchesToCwFirst) {
    d.mode = USB;
    d.cw_fil = 1;
    setBuffer(4, "E");
    d.SendCWBuf(4);
    EXPECT_EQ(d.mode, CW);
    const std::string w = wire();
    ASSERT_GE(w.size(), 5u);
    EXPECT_EQ(w.substr(0, 6), "M2 B7 ") << "CW with its narrow filter default: " << w;
    EXPECT_EQ(w.substr(w.size() - 5), "v0 v2") << w;
    EXPECT_EQ(w.find('v'), w.size() - 5) << "nothing keyed before the mode change: " << w;
}

TEST_F(CwPanel, NothingIsSentFromAnEmptyBufferOrInAm) {
    d.mode = CW;
    d.SendCWBuf(5);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"This CW buffer is empty."});
    EXPECT_TRUE(pf.radio.frames.empty());

    pf.dlg.shown.clear();
    d.mode = AM;
    setBuffer(5, "CQ");
    d.SendCWBuf(5);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"This parameter is inactive in AM/FM mode."});
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.mode, AM);
}
