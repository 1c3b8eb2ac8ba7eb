// Memory channels: the typed answers and their re-ask rules, the print-out, saving, clearing
// and opening the table for recall, and the refusals while a scan runs.
#include <gtest/gtest.h>

#include "functions/rules/channel_text.h"
#include "support/panel_fixture.h"

namespace {
const std::string kNotify49 = "Scanning must be paused or stopped\nbefore data can be saved.";
const std::string kNotify50 = "Scanning must be stopped before\nmemory can be cleared.";
const std::string kNotify52 = "Scanning must be stopped before\ndata can be recalled.";

bool sameChannel(const CHAN& a, const CHAN& b) {
    return a.lockout == b.lockout && a.freq_a == b.freq_a && a.freq_b == b.freq_b && a.mode == b.mode &&
           a.agc == b.agc && a.bpf == b.bpf;
}

class ChanCommands : public PanelFixture {
protected:
    DFrame& d() {
        DFrame& f = panel();
        f.freq_a = 7012000;
        f.freq_b = 7015000;
        f.mode = CW;
        f.agc = 200;
        f.bpf = 7;
        return f;
    }
    CHAN current() { return {0, 7012000, 7015000, CW, 200, 7}; }
    void type(std::initializer_list<const char*> answers) {
        for (const char* a : answers) pf.dlg.inputs.push_back(std::string(a));
    }
};
}  // namespace

TEST(ChanText, FrequencyFieldPlacesDigitsFromTheRight) {
    const struct {
        i32 hz;
        const char* field;
    } cases[] = {
        {14200000, "14,200.000"}, {3500000, " 3,500.000"}, {30000, "    30.000"}, {30000000, "30,000.000"},
        {999, "       999"},      {1000, "     1.000"},    {0, "         0"},     {123456789, "23,456.789"},
    };
    for (const auto& c : cases) EXPECT_EQ(frequencyField(c.hz), c.field) << c.hz;
}

TEST(ChanText, TypedAnswersAcceptedOrAskedAgain) {
    const struct {
        const char* text;
        std::optional<int> channel, group;
    } cases[] = {
        {"0", 0, 0},
        {"1", 1, 1},
        {"5", 5, 5},
        {"6", 6, std::nullopt},
        {"100", 100, std::nullopt},
        {"101", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"abc", 0, 0},
        {"", 0, 0},
        {" 12x", 12, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceptChannel(c.text), c.channel) << c.text;
        EXPECT_EQ(acceptGroup(c.text), c.group) << c.text;
    }
    const struct {
        const char* text;
        std::optional<float> dwell;
    } dwells[] = {
        {"0.2", 0.2f},       {"10", 10.0f},          {"10.0", 10.0f},
        {"2.5", 2.5f},       {"0.19", std::nullopt}, {"10.1", std::nullopt},
        {"x", std::nullopt}, {"nan", std::nullopt},  {"-1", std::nullopt},
    };
    for (const auto& c : dwells) EXPECT_EQ(acceptDwell(c.text), c.dwell) << c.text;
    EXPECT_EQ(dwellText(1.0f), " 1.0");
    EXPECT_EQ(dwellText(10.0f), "10.0");
}

TEST(ChanText, PrintLineOfClearedAndOfUnusualChannels) {
    BPF_FILTERS filters[13] = {{1, "3.5kHz"}, {3, "2.4kHz"}, {3, "other"}, {12, "AM 6kHz"}};
    EXPECT_EQ(printLine(1, clearedChannel(), filters),
              "  1    off       30.000kHz       30.000kHz   USB   0.150s  2.4kHz\n");
    // Locked out, a mode without a name and a filter no row has: both columns stay empty.
    const CHAN odd{1, 14200000, 3500000, 9, 249, 99};
    EXPECT_EQ(printLine(100, odd, filters), "100    on    14,200.000kHz    3,500.000kHz   0.150s  \n");
    EXPECT_EQ(printHeader(), "\nCh   Lockout      Rx              Tx         Mode   AGC       BPF\n\n");
}

TEST_F(ChanCommands, SaveChannelAsksAgainUntilTheNumberIsInRange) {
    DFrame& f = d();
    type({"101", "-3", "12"});
    f.CmChanSavChan();
    EXPECT_EQ(pf.dlg.prompts,
              std::vector<std::string>(3, "Channel Selection|Enter memory channel (1 - 100)"));
    EXPECT_TRUE(sameChannel(f.chan[11], current()));
    EXPECT_TRUE(sameChannel(f.chan[10], clearedChannel()));

    // Cancel reads back the initial "0": nothing is saved, nothing asked again.
    pf.dlg.prompts.clear();
    f.freq_a = 9000000;
    f.CmChanSavChan();
    EXPECT_EQ(pf.dlg.prompts.size(), 1u);
    for (const CHAN& c : f.chan) EXPECT_NE(c.freq_a, 9000000);
}

TEST_F(ChanCommands, SaveGroupTakesTheFirstEmptyChannelElseTheLast) {
    DFrame& f = d();
    // Channel 41 holds a receive frequency but no transmit frequency: it counts as empty.
    f.chan[40] = {0, 7100000, 30000, USB, 249, 3};
    f.chan[41] = {1, 7100000, 7100000, USB, 249, 3};
    type({"6", "3"});
    f.CmChanSavGrp();
    EXPECT_EQ(pf.dlg.prompts.size(), 2u) << "group 6 is asked again";
    EXPECT_EQ(pf.dlg.prompts[0], "Group Selection|Enter memory group (1 - 5)");
    EXPECT_TRUE(sameChannel(f.chan[40], current()));

    // A full group gives up its twentieth channel.
    for (int i = 40; i < 60; ++i) f.chan[i] = {0, 3600000, 3600000, LSB, 249, 3};
    type({"3"});
    f.CmChanSavGrp();
    EXPECT_TRUE(sameChannel(f.chan[59], current()));
    EXPECT_EQ(f.chan[58].freq_a, 3600000);
}

TEST_F(ChanCommands, ClearChannelGroupAndAllWithoutConfirmation) {
    DFrame& f = d();
    for (CHAN& c : f.chan) c = {1, 3600000, 3600000, LSB, 100, 5};
    type({"7"});
    f.CmChanClrChan();
    EXPECT_TRUE(sameChannel(f.chan[6], clearedChannel()));
    EXPECT_EQ(f.chan[5].freq_b, 3600000);

    type({"2"});
    f.CmChanClrGrp();
    for (int i = 20; i < 40; ++i) EXPECT_TRUE(sameChannel(f.chan[i], clearedChannel())) << i;
    EXPECT_EQ(f.chan[19].freq_b, 3600000);
    EXPECT_EQ(f.chan[40].freq_b, 3600000);

    f.CmChanClrAll();
    for (const CHAN& c : f.chan) EXPECT_TRUE(sameChannel(c, clearedChannel()));
    EXPECT_TRUE(pf.dlg.shown.empty()) << "no confirmation is asked";
}

TEST_F(ChanCommands, BusyScanRefusesWithItsMessage) {
    using Cmd = void (DFrame::*)();
    const struct {
        Cmd cmd;
        int pause;
        const std::string* message;
    } cases[] = {
        {&DFrame::CmChanSavChan, 0, &kNotify49}, {&DFrame::CmChanSavGrp, 0, &kNotify49},
        {&DFrame::CmChanSavChan, 1, nullptr},    {&DFrame::CmChanSavGrp, 1, nullptr},
        {&DFrame::CmChanClrChan, 1, &kNotify50}, {&DFrame::CmChanClrGrp, 0, &kNotify50},
        {&DFrame::CmChanClrAll, 1, &kNotify50},  {&DFrame::CmChanRecall, 1, &kNotify52},
    };
    DFrame& f = d();
    for (CHAN& c : f.chan) c = {0, 3600000, 3600000, LSB, 100, 5};
    for (const auto& c : cases) {
        pf.dlg.shown.clear();
        pf.dlg.prompts.clear();
        f.scan = 3;
        f.pause_scan = c.pause;
        f.fClick = 3;
        type({"1"});
        (f.*c.cmd)();
        if (c.message) {
            EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{*c.message});
            EXPECT_TRUE(pf.dlg.prompts.empty()) << "nothing is asked";
            EXPECT_EQ(f.fClick, 3) << "the table is not opened";
        } else {
            EXPECT_TRUE(pf.dlg.shown.empty()) << "a paused scan lets data be saved";
            EXPECT_EQ(pf.dlg.prompts.size(), 1u);
        }
        pf.dlg.inputs.clear();
    }
    EXPECT_EQ(f.chan[0].freq_a, 7012000) << "saved while paused";
    EXPECT_EQ(f.chan[1].freq_a, 3600000) << "the refusals changed nothing";
}

TEST_F(ChanCommands, RecallOpensTheTableAtTheCurrentChannel) {
    const struct {
        int channel, scroll_pos, top, bottom;
    } cases[] = {
        {57, 57, 57, 60},
        {98, 98, 98, 1},
        {99, 99, 99, 2},
        {100, 33, 33, 36},
    };
    for (const auto& c : cases) {
        DFrame& f = d();
        f.channel = c.channel;
        f.scroll_pos = 33;
        f.select = keyfocus::Mode;
        f.fClick = 3;
        f.CmChanRecall();
        EXPECT_EQ(f.fClick, 11) << c.channel;
        EXPECT_EQ(f.select, keyfocus::None);
        EXPECT_EQ(f.scroll_pos, c.scroll_pos) << c.channel;
        EXPECT_EQ(f.scroll_top, c.top) << c.channel;
        EXPECT_EQ(f.scroll_bottom, c.bottom) << c.channel;
    }
    DFrame& f = d();
    f.fClick = 3;
    f.lockit = 1;
    f.CmChanRecall();
    EXPECT_EQ(f.fClick, 3) << "locked settings: no table";
}

TEST_F(ChanCommands, SavingIntoTheShownTableRedrawsIt) {
    DFrame& f = d();
    f.channel = 0;
    f.CmChanRecall();
    const QImage before = f.surface().copy();
    type({"2"});
    f.CmChanSavChan();
    EXPECT_NE(f.surface(), before) << "row 2 shows the saved channel";

    f.RestoreDisp();
    const QImage settings = f.surface().copy();
    type({"3"});
    f.CmChanSavChan();
    EXPECT_EQ(f.surface(), settings) << "no table shown, nothing drawn";
}

TEST_F(ChanCommands, PrintOutOnTheConfiguredPort) {
    DFrame& f = d();
    g.lpt_port = 2;
    f.chan[4] = {1, 14200000, 14250000, CW, 249, 7};
    f.CmChanPrint();
    ASSERT_EQ(pf.prn.printed.count(2), 1u);
    const std::string& out = pf.prn.printed[2];
    std::string expected = printHeader();
    for (int i = 0; i < 100; ++i) expected += printLine(i + 1, f.chan[i], f.bpf_fil);
    expected += "\f";
    EXPECT_EQ(out, expected);
    EXPECT_NE(out.find("  5    on    14,200.000kHz   14,250.000kHz   CW    0.150s  500Hz\n"),
              std::string::npos);

    // No printer: nothing is said.
    pf.prn.printed.clear();
    pf.prn.available = false;
    f.CmChanPrint();
    EXPECT_TRUE(pf.prn.printed.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}
