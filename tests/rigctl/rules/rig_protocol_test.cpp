// The network rig-control protocol as text: requests read from a line, replies written in the
// plain and the extended forms that Hamlib's clients read. Expected replies are those of
// Hamlib's own rig daemon for the same requests.
#include "rigctl/rules/rig_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/state.h"
#include "rigctl/rules/rig_modes.h"
#include "rigctl/rules/rig_session.h"

namespace {
std::vector<RigRequest> parse(std::string_view line, bool vfoMode = false) {
    return parseRigLine(line, RigSession::commands(), vfoMode);
}
// The long name of the command read, "" when none is served.
std::string nameOf(const RigRequest& r) {
    return r.command == nullptr ? "" : r.command->name;
}

RigReply valuesReply(std::vector<std::pair<std::string, std::string>> v, int code = 0) {
    RigReply r;
    r.values = std::move(v);
    r.code = code;
    return r;
}

std::string reply(const std::string& line, const RigReply& r) {
    const auto requests = parse(line);
    EXPECT_EQ(requests.size(), 1u) << line;
    return requests.empty() ? "" : formatRigReply(requests[0], r);
}
}  // namespace

TEST(RigProtocol, ReadsShortAndLongCommandsWithTheirArguments) {
    const auto r = parse("F 14074000.000000 \\get_mode +M USB 2400 ;s\r");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(nameOf(r[0]), "set_freq");
    EXPECT_EQ(r[0].args, std::vector<std::string>{"14074000.000000"});
    EXPECT_EQ(nameOf(r[1]), "get_mode");
    EXPECT_EQ(nameOf(r[2]), "set_mode");
    EXPECT_EQ(r[2].separator, '\n');
    EXPECT_EQ(r[2].args, (std::vector<std::string>{"USB", "2400"}));
    EXPECT_EQ(nameOf(r[3]), "get_split_vfo");
    EXPECT_EQ(r[3].separator, ';');

    const auto missing = parse("S 1");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0].missingArgs);

    const auto unknown = parse("\\set_conf AF 0.5");
    ASSERT_EQ(unknown.size(), 1u);  // an unknown command takes the rest of its line: one reply
    EXPECT_EQ(nameOf(unknown[0]), "");
    EXPECT_TRUE(parse("   ").empty());
    EXPECT_EQ(nameOf(parse("Q")[0]), "quit");
    EXPECT_EQ(nameOf(parse("\\dump_state")[0]), "dump_state");

    // Morse takes the rest of its line, whatever it holds.
    const auto morse = parse("b CQ DE F 7000000\r");
    ASSERT_EQ(morse.size(), 1u);
    EXPECT_EQ(nameOf(morse[0]), "send_morse");
    EXPECT_EQ(morse[0].args, std::vector<std::string>{" CQ DE F 7000000"});
    EXPECT_TRUE(parse("b")[0].missingArgs);
    EXPECT_EQ(parse("l STRENGTH t").size(), 2u);
}

TEST(RigProtocol, WritesRepliesAsTheRigDaemonDoes) {
    const struct {
        const char* line;
        RigReply r;
        const char* expected;
    } cases[] = {
        {"f", valuesReply({{"Frequency", "14074000"}}), "14074000\n"},
        {"+f", valuesReply({{"Frequency", "14074000"}}), "get_freq:\nFrequency: 14074000\nRPRT 0\n"},
        {";m", valuesReply({{"Mode", "USB"}, {"Passband", "2400"}}),
         "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n"},
        {"|s", valuesReply({{"Split", "1"}, {"TX VFO", "VFOB"}}),
         "get_split_vfo:|Split: 1|TX VFO: VFOB|RPRT 0\n"},
        {"s", valuesReply({{"Split", "0"}, {"TX VFO", "VFOA"}}), "0\nVFOA\n"},
        {"F 14074000", {}, "RPRT 0\n"},
        {"+F 7000000", {}, "set_freq: 7000000\nRPRT 0\n"},
        {"+S 0 VFOA", {}, "set_split_vfo: 0 VFOA\nRPRT 0\n"},
        {"t", valuesReply({}, -11), "RPRT -11\n"},
        {"+t", valuesReply({}, -11), "get_ptt:\nRPRT -11\n"},
        {"+T 0", valuesReply({}, -9), "set_ptt: 0\nRPRT -9\n"},
        {"\\chk_vfo", valuesReply({{"ChkVFO", "0"}}), "0\n"},
        {"+\\chk_vfo", valuesReply({{"ChkVFO", "0"}}), "ChkVFO: 0\n"},
        {"+\\get_powerstat", valuesReply({{"Power Status", "1"}}),
         "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
        {"\\foo", valuesReply({}, -4), "RPRT -4\n"},
        {"q", {}, "RPRT 0\n"},
        {"x", valuesReply({{"TX Mode", "FM"}, {"TX Passband", "15000"}}), "FM\n15000\n"},
        {"+x", valuesReply({{"TX Mode", "FM"}, {"TX Passband", "15000"}}),
         "get_split_mode:\nTX Mode: FM\nTX Passband: 15000\nRPRT 0\n"},
        {"+X USB -1", {}, "set_split_mode: USB -1\nRPRT 0\n"},
        {"+j", valuesReply({{"RIT", "0"}}), "get_rit:\nRIT: 0\nRPRT 0\n"},
        {"+J 100", {}, "set_rit: 100\nRPRT 0\n"},
        {"l STRENGTH", valuesReply({{"Level Value", "-32"}}), "-32\n"},
        {"+l STRENGTH", valuesReply({{"Level Value", "-33"}}), "get_level: STRENGTH\n-33\nRPRT 0\n"},
        {"+L RFPOWER 0.5", {}, "set_level: RFPOWER 0.5\nRPRT 0\n"},
        {"l FOO", valuesReply({}, -1), "RPRT -1\n"},
        {"\\get_lock_mode", valuesReply({{"Locked", "0"}}), "0\nRPRT 0\n"},
        {"+\\get_lock_mode", valuesReply({{"Locked", "0"}}), "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
        {";\\get_lock_mode", valuesReply({{"Locked", "1"}}), "get_lock_mode:;Locked: 1\nRPRT 0\n"},
        {"b CQ TEST", {}, "RPRT 0\n"},
        {"+b CQ TEST", {}, "send_morse:  CQ TEST\nRPRT 0\n"},
        {"+\\stop_morse", valuesReply({}, -11), "stop_morse:\nRPRT -11\n"},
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
    EXPECT_EQ(lines[3], "30000.000000 30000000.000000 0xc2f -1 -1 0x3 0x3");
    EXPECT_EQ(lines[4], "0 0 0 0 0 0 0");
    EXPECT_EQ(lines[5], "30000.000000 30000000.000000 0xc2f 1000 100000 0x3 0x3");
    // The filter list gives each mode's normal passband first and ends with "0 0".
    const auto filters = std::find(lines.begin(), lines.end(), "0xc2f 100000") + 2;
    EXPECT_EQ(*filters, "0xc 2400");
    EXPECT_NE(std::find(filters, lines.end(), "0x2 500"), lines.end());
    const auto data = std::find(filters, lines.end(), "0xc00 3000");  // the data modes, "DAT Hi" first
    ASSERT_NE(data, lines.end());
    EXPECT_EQ(data[1], "0xc00 1500");
    // Functions none; levels read: RFPOWER SWR ALC STRENGTH RFPOWER_METER RFPOWER_METER_WATTS
    // (the bits WSJT-X looks for before it reads them while transmitting); set: RFPOWER.
    EXPECT_NE(plain.find("\n\n\n0x0\n0x0\n0x8170001000\n0x1000\n0x0\n0x0\n"), std::string::npos);
    EXPECT_EQ(plain.find("done"), std::string::npos);
    EXPECT_EQ(full.rfind(plain, 0), 0u);
    EXPECT_TRUE(
        full.ends_with("vfo_ops=0x800\nptt_type=0x5\ntargetable_vfo=0x2\nhas_set_vfo=1\nhas_get_vfo=1\n"
                       "has_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\nhas_power2mW=1\n"
                       "has_mW2power=1\ntimeout=1000\ndone\n"));
}

TEST(RigProtocol, FrequencyArgumentsAreWholeHertz) {
    const struct {
        const char* text;
        bool ok;
        double hz;
    } cases[] = {{"14074000", true, 14074000},
                 {"14074000.000000", true, 14074000},
                 {"7000000.6", true, 7000001},
                 {"1.4074e7", true, 14074000},
                 {"abc", false, 0},
                 {"14074000x", false, 0},
                 {"nan", false, 0},
                 {"inf", false, 0},
                 {"", false, 0}};
    for (const auto& c : cases) {
        double hz = -1;
        EXPECT_EQ(parseRigFrequency(c.text, hz), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(hz, c.hz) << c.text;
        }
    }
}

TEST(RigModes, ModeRequestsTakeAFilterTheModeMayUse) {
    const RigMode usb{USB, false}, lsb{LSB, false}, cw{CW, false}, pktusb{USB, true}, pktlsb{LSB, true};
    const struct {
        RigMode m;
        int passband, current, bpf;
    } cases[] = {
        {usb, 2400, 1, 3},
        {usb, 2500, 1, 3},
        {usb, 2550, 1, 2} /* a tie goes to the wider */,
        {lsb, 3000, 3, 2},
        {usb, 9000, 3, 1},
        {cw, 500, 3, 7},
        {cw, 50, 7, 9},
        {cw, 350, 7, 7},
        {{AM, false}, 2400, 3, 12},
        {{FM, false}, 500, 3, 13},
        {usb, -1, 5, 5},
        {usb, 0, 5, 5},  // unchanged: the current filter suits the mode
        {usb, -1, 10, 3},
        {cw, 0, 11, 7},  // leaving data: the mode's normal filter
        {pktusb, -1, 3, 10},
        {pktusb, 0, 3, 10},
        {pktusb, -1, 11, 11},
        {pktusb, 3000, 11, 10},
        {pktlsb, 1200, 10, 11},
        {pktlsb, 2250, 11, 10},  // the tie again
    };
    for (const auto& c : cases)
        EXPECT_EQ(rigFilterFor(c.m, c.passband, c.current), c.bpf)
            << c.m.mode << (c.m.data ? " data " : " ") << c.passband << " from " << c.current;
    EXPECT_EQ(rigPassband(7), 500);
    EXPECT_EQ(rigPassband(10), 3000);
    EXPECT_EQ(rigPassband(0), 0);

    const struct {
        int mode, bpf;
        const char* name;
    } names[] = {{USB, 3, "USB"}, {USB, 10, "PKTUSB"}, {LSB, 11, "PKTLSB"}, {LSB, 2, "LSB"},
                 {CW, 7, "CW"},   {AM, 12, "AM"},      {FM, 13, "FM"},      {CW, 10, "CW"}};
    for (const auto& n : names) {
        EXPECT_EQ(rigModeName(n.mode, n.bpf), n.name);
        const auto back = rigModeFromName(n.name);
        ASSERT_TRUE(back) << n.name;
        EXPECT_EQ(back->mode, n.mode);
    }
    for (const char* lacking : {"RTTY", "CWR", "PKTFM", "usb", ""})
        EXPECT_FALSE(rigModeFromName(lacking)) << lacking;
}
