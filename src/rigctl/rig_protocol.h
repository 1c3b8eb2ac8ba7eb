#pragma once
// The network rig-control protocol that station programs speak to a rig daemon (Hamlib's
// "NET rigctl", TCP port 4532): a request line holds commands, each a letter or a
// backslashed long name followed by its arguments; a command that gets values answers them
// one per line, any other answers "RPRT n". A command written with a leading '+' (or ';',
// '|', ',') asks for the extended form, which names the command and each value and always
// ends with "RPRT n". Pure text in, text out.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The protocol's result codes.
namespace rig_code {
constexpr int kOk = 0;
constexpr int kInvalid = -1;  // a bad argument
constexpr int kNotImplemented = -4;
constexpr int kIo = -6;        // the radio did not take the command
constexpr int kRejected = -9;  // the panel refused it (locked, inhibited, busy)
constexpr int kNotAvailable = -11;
}  // namespace rig_code

// The levels served, by the protocol's level bits.
namespace rig_level {
constexpr unsigned long long kRfPower = 1ull << 12, kSwr = 1ull << 28, kAlc = 1ull << 29,
                             kStrength = 1ull << 30, kRfPowerMeter = 1ull << 32;
constexpr unsigned long long kGetLevels = kRfPower | kSwr | kAlc | kStrength | kRfPowerMeter;
constexpr unsigned long long kSetLevels = kRfPower;
}  // namespace rig_level

enum class RigCmd {
    GetFreq,
    SetFreq,
    GetMode,
    SetMode,
    GetVfo,
    SetVfo,
    GetSplitVfo,
    SetSplitVfo,
    GetSplitFreq,
    SetSplitFreq,
    GetSplitMode,
    SetSplitMode,
    GetPtt,
    SetPtt,
    GetRit,
    SetRit,
    GetLevel,
    SetLevel,
    GetFunc,
    SetFunc,
    SendMorse,
    StopMorse,
    DumpState,
    ChkVfo,
    GetPowerstat,
    GetLockMode,
    Quit,
    Unknown
};

struct RigRequest {
    RigCmd cmd = RigCmd::Unknown;
    std::string word;  // the command as written, without its prefix
    std::vector<std::string> args;
    char separator = 0;        // 0 plain; the extended form's separator otherwise
    bool missingArgs = false;  // the line ended before the command's arguments
};

// The requests of one line, in order.
std::vector<RigRequest> parseRigLine(std::string_view line);

struct RigReply {
    int code = rig_code::kOk;
    // Name and value, for the getters; the extended form names each value, except those of
    // the commands whose values the daemon writes bare (the level and function readers).
    std::vector<std::pair<std::string, std::string>> values;
    std::string block;  // \dump_state: its lines, each ending in '\n'
};

std::string formatRigReply(const RigRequest& request, const RigReply& reply);

// What \dump_state tells a client about the radio.
struct RigCaps {
    double lowest = 0, highest = 0;  // tunable range, Hz
    int lowestPowerMw = 0, highestPowerMw = 0;
    int maxRit = 0, maxIfShift = 0;
    // (mode mask, passband) for every filter, the normal one of each mode first.
    std::vector<std::pair<unsigned, int>> filters;
    unsigned modes = 0;
    unsigned long long getLevels = 0, setLevels = 0;
    int targetableVfo = 0;
};
// `withSettings`: the client asked \chk_vfo first and so reads the settings lines up to "done".
std::string dumpState(const RigCaps& caps, bool withSettings);

// A frequency argument ("14074000", "14074000.000000"): whole hertz, or nothing.
bool parseRigFrequency(const std::string& text, double& hz);
