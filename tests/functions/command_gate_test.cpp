#include "functions/command_gate.h"

#include <gtest/gtest.h>

#include "support/panel_fixture.h"

namespace {
class Gate : public PanelFixture {};
}  // namespace

TEST_F(Gate, TransmitRefusalOffersRetry) {
    DFrame& d = panel();
    d.mode = USB;
    d.Rx_Tx = 1;
    EXPECT_EQ(d.CommandInhibit('B'), 0) << "a filter change is allowed on the air";
    EXPECT_TRUE(pf.dlg.shown.empty());

    EXPECT_EQ(d.CommandInhibit('M'), 1) << "Cancel refuses";
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to change this parameter\nwhile the radio is transmitting.");
    EXPECT_EQ(pf.dlg.shown[0].caption, "Norwind ZT640R");
    EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(d.retry, 0);

    pf.dlg.answers = {Answer::Retry};
    EXPECT_EQ(d.CommandInhibit('M'), 1) << "Retry while still transmitting refuses";

    pf.dlg.answers = {Answer::Retry};
    pf.dlg.whileShown = [&d] { d.Rx_Tx = 0; };  // the radio went back to receive meanwhile
    EXPECT_EQ(d.CommandInhibit('M'), 0);
    EXPECT_EQ(d.retry, 1);
}

TEST_F(Gate, ModeRefusals) {
    DFrame& d = panel();
    const struct {
        int mode, letter, result;
        const char* text;
    } cases[] = {
        {AM, 'B', 1, "This parameter is inactive in AM/FM mode."},
        {FM, 'n', 1, "This parameter is inactive in AM/FM mode."},
        {CW, 'x', 1, "This parameter is inactive in CW mode."},
        {USB, 'x', 0, nullptr},
        {CW, 'B', 0, nullptr},
    };
    for (const auto& c : cases) {
        pf.dlg.shown.clear();
        d.mode = c.mode;
        EXPECT_EQ(d.CommandInhibit(c.letter), c.result) << char(c.letter) << c.mode;
        if (c.text) {
            ASSERT_EQ(pf.dlg.shown.size(), 1u);
            EXPECT_EQ(pf.dlg.shown[0].text, c.text);
            EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::OkCancel);
        } else {
            EXPECT_TRUE(pf.dlg.shown.empty());
        }
    }
}

TEST_F(Gate, LettersOutsideTheTableAreRefusedSilently) {
    DFrame& d = panel();
    for (int letter : {'i', 'u', 'z', 'Z'}) EXPECT_EQ(d.CommandInhibit(letter), 1) << char(letter);
    EXPECT_TRUE(pf.dlg.shown.empty());
    int inTable = 0;
    for (int c = 0; c < 128; ++c) inTable += inhibitBits(d.commands, c) >= 0;
    EXPECT_EQ(inTable, 48);
}

TEST_F(Gate, NotifyTexts) {
    DFrame& d = panel();
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {'R', "Unable to command Receive Frequency.\nPlease check radio."},
        {90, "Unable to command radio.\nPlease check radio."},
        {'l', "Unable to command radio.\nPlease check radio."},
        {'V', "Unable to command Volume level.\nPlease check radio."},
        {49, "Scanning must be paused or stopped\nbefore data can be saved."},
        {54, "Noise reduction level is inactive when\nnoise reduction is off and auto notch is on."},
    };
    for (const auto& c : cases) {
        pf.dlg.shown.clear();
        d.Notify(c.code);
        ASSERT_EQ(pf.dlg.shown.size(), 1u);
        EXPECT_EQ(pf.dlg.shown[0].text, c.text);
        EXPECT_EQ(pf.dlg.shown[0].caption, "Norwind ZT640R");
        EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::OkCancel);
    }
}

TEST_F(Gate, OneFailureBoxOfAKindIsOpenAtATime) {
    DFrame& d = panel();
    bool first = true;
    pf.dlg.whileShown = [&] {  // the timers go on under the box, and fail again
        if (!first) return;
        first = false;
        d.Notify('R');
        d.Notify('W');
        d.Notify('R');
    };
    d.Notify('R');
    EXPECT_EQ(pf.dlg.texts(),
              (std::vector<std::string>{"Unable to command Receive Frequency.\nPlease check radio.",
                                        "Unable to command Power Out level.\nPlease check radio."}));
    pf.dlg.whileShown = nullptr;
    d.Notify('R');  // closed: shown again
    EXPECT_EQ(pf.dlg.shown.size(), 3u);
}
