// The network rig-control protocol as text: requests read from a line, replies written in the
// plain and the extended forms that Hamlib's clients read. Expected replies are those of
// Hamlib's own rig daemon for the same requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/state.h"
#include "rigctl/rig_modes.h"
#include "rigctl/rig_protocol.h"

namespace {
RigReply valuesReply(std::vector<std::pair<std::string, std::string>> v, int code = 0) {
    RigReply r;
    r.values = std::move(v);
    r.code = code;
    return r;
}

std::string reply(const std::string& line, const RigReply& r) {
    const auto requests = parseRigLine(line);
    EXPECT_EQ(requests.size(), 1u) << line;
    return requests.empty() ? "" : formatRigReply(requests[0], r);
}
}  // namespace

TEST(RigProtocol, ReadsShortAndLongCommandsWithTheirArguments) {
    const auto r = parseRigLine("F 14074000.000000 \\get_mode +M USB 2400 ;s\r");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].cmd, RigCmd::SetFreq);
    EXPECT_EQ(r[0].args, std::vector<std::string>{"14074000.000000"});
    EXPECT_EQ(r[1].cmd, RigCmd::GetMode);
    EXPECT_EQ(r[2].cmd, RigCmd::SetMode);
    EXPECT_EQ(r[2].separator, '\n');
    EXPECT_EQ(r[2].args, (std::vector<std::string>{"USB", "2400"}));
    EXPECT_EQ(r[3].cmd, RigCmd::GetSplitVfo);
    EXPECT_EQ(r[3].separator, ';');

    const auto missing = parseRigLine("S 1");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0].missingArgs);

    const auto unknown = parseRigLine("\\set_level AF 0.5");
    ASSERT_EQ(unknown.size(), 1u);  // an unknown command takes the rest of its line: one reply
    EXPECT_EQ(unknown[0].cmd, RigCmd::Unknown);
    EXPECT_TRUE(parseRigLine("   ").empty());
    EXPECT_EQ(parseRigLine("Q")[0].cmd, RigCmd::Quit);
    EXPECT_EQ(parseRigLine("\\dump_state")[0].cmd, RigCmd::DumpState);
}

TEST(RigProtocol, WritesRepliesAsTheRigDaemonDoes) {
    const struct {
        const char* line;
        RigReply r;
        const char* expected;
    } cases[] = {
        {"f", valuesReply({{"Frequency", "14074000"}}), "14074000\n"},
        {"+f", valuesReply({{"Frequency", "14074000"}}), "get_freq:\nFrequency: 14074000\nRPRT 0\n"},
        {";m", valuesReply({{"Mode", "USB"}, {"Passband", "2400"}}), "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n"},
        {"|s", valuesReply({{"Split", "1"}, {"TX VFO", "VFOB"}}), "get_split_vfo:|Split: 1|TX VFO: VFOB|RPRT 0\n"},
        {"s", valuesReply({{"Split", "0"}, {"TX VFO", "VFOA"}}), "0\nVFOA\n"},
        {"F 14074000", {}, "RPRT 0\n"},
        {"+F 7000000", {}, "set_freq: 7000000\nRPRT 0\n"},
        {"+S 0 VFOA", {}, "set_split_vfo: 0 VFOA\nRPRT 0\n"},
        {"t", valuesReply({}, -11), "RPRT -11\n"},
        {"+t", valuesReply({}, -11), "get_ptt:\nRPRT -11\n"},
        {"+T 0", valuesReply({}, -9), "set_ptt: 0\nRPRT -9\n"},
        {"\\chk_vfo", valuesReply({{"ChkVFO", "0"}}), "0\n"},
        {"+\\chk_vfo", valuesReply({{"ChkVFO", "0"}}), "ChkVFO: 0\n"},
        {"+\\get_powerstat", valuesReply({{"Power Status", "1"}}), "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
        {"\\foo", valuesReply({}, -4), "RPRT -4\n"},
        {"q", {}, "RPRT 0\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(reply(c.line, c.r), c.expected) << c.line;
}

TEST(RigProtocol, StateDumpIsReadLineByLine) {
    const RigCaps caps = rigCaps();
    const std::string plain = dumpState(caps, false);
    const std::string full = dumpState(caps, true);
    std::istringstream in(plain);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "1");  // protocol version
    EXPECT_EQ(lines[3], "30000.000000 30000000.000000 0x2f -1 -1 0x3 0x3");
    EXPECT_EQ(lines[4], "0 0 0 0 0 0 0");
    EXPECT_EQ(lines[5], "30000.000000 30000000.000000 0x2f 1000 100000 0x3 0x3");
    // The filter list gives each mode's normal passband first and ends with "0 0".
    const auto filters = std::find(lines.begin(), lines.end(), "0x2f 100000") + 2;
    EXPECT_EQ(*filters, "0xc 2400");
    EXPECT_NE(std::find(filters, lines.end(), "0x2 500"), lines.end());
    EXPECT_EQ(plain.find("done"), std::string::npos);
    EXPECT_EQ(full.rfind(plain, 0), 0u);
    EXPECT_TRUE(full.ends_with("ptt_type=0x1\ntargetable_vfo=0x0\nhas_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\n"
                               "has_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\nhas_mW2power=0\n"
                               "timeout=1000\ndone\n"));
}

TEST(RigProtocol, FrequencyArgumentsAreWholeHertz) {
    const struct {
        const char* text;
        bool ok;
        double hz;
    } cases[] = {{"14074000", true, 14074000},   {"14074000.000000", true, 14074000}, {"7000000.6", true, 7000001},
                 {"1.4074e7", true, 14074000},   {"abc", false, 0},                   {"14074000x", false, 0},
                 {"nan", false, 0},              {"inf", false, 0},                   {"", false, 0}};
    for (const auto& c : cases) {
        double hz = -1;
        EXPECT_EQ(parseRigFrequency(c.text, hz), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(hz, c.hz) << c.text;
        }
    }
}

TEST(RigModes, PassbandsGoToTheNearestFilterTheModeMayUse) {
    const struct {
        int mode, passband, bpf;
    } cases[] = {{USB, 2400, 3}, {USB, 2500, 3}, {USB, 2550, 2} /* a tie goes to the wider */,
                 {LSB, 3000, 2}, {USB, 9000, 1}, {CW, 500, 7},  {CW, 50, 9},  {CW, 350, 7},
                 {AM, 2400, 12}, {FM, 500, 13}};
    for (const auto& c : cases) EXPECT_EQ(rigNearestFilter(c.mode, c.passband), c.bpf) << c.mode << " " << c.passband;
    EXPECT_EQ(rigPassband(7), 500);
    EXPECT_EQ(rigPassband(10), 0);  // the data filters state no width
    EXPECT_EQ(rigPassband(0), 0);
    for (const int m : {AM, CW, FM, USB, LSB}) EXPECT_EQ(rigModeFromName(rigModeName(m)), m);
    EXPECT_FALSE(rigModeFromName("PKTUSB"));
    EXPECT_FALSE(rigModeFromName("usb"));
}
