#pragma once
// The network rig-control protocol that station programs speak to a rig daemon (Hamlib's
// "NET rigctl", TCP port 4532): a request line holds commands, each a letter or a
// backslashed long name followed by its arguments; a command that gets values answers them
// one per line, any other answers "RPRT n". A command written with a leading '+' (or ';',
// '|', ',') asks for the extended form, which names the command and each value and always
// ends with "RPRT n". Pure text in, text out.
#include <cstdint>
#include <span>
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
                             kStrength = 1ull << 30, kRfPowerMeter = 1ull << 32,
                             kRfPowerMeterWatts = 1ull << 39;
constexpr unsigned long long kGetLevels =
    kRfPower | kSwr | kAlc | kStrength | kRfPowerMeter | kRfPowerMeterWatts;
constexpr unsigned long long kSetLevels = kRfPower;
}  // namespace rig_level

// The operations of `G` served: TUNE, an antenna tuning cycle.
constexpr unsigned kRigOpTune = 1u << 11;
// Push-to-talk by command, with a microphone (T 2) and a data (T 3) form: the programs that
// tell the two apart send T 3 for their rear audio port.
constexpr unsigned kRigPttRigMicData = 5;

class RigSession;
class RemotePanel;
using RigPanel = RemotePanel;
struct RigRequest;
struct RigReply;
using RigHandler = RigReply (*)(RigSession&, const RigRequest&, RigPanel&);

// How a command's reply is written.
enum class RigReplyForm {
    Status,            // a setter: "RPRT n"
    Values,            // a getter: its values one per line; the extended form names each
    BareValues,        // the level and function readers: the extended form leaves the names out
    ValuesThenStatus,  // values (or a text block), and "RPRT n" after them in the plain form too
    ChkVfo,            // the one value, "ChkVFO: " before it in the extended form; never "RPRT"
};

// One command of the protocol: how it is written, how its reply is written, and what it does.
struct RigCommand {
    char letter = 0;        // 0: only the long name
    const char* name = "";  // the long name, which also heads the extended reply
    int args = 0;           // -1: the rest of the line is the one argument
    bool takesVfo = false;  // with the VFO option on, a VFO name comes before the arguments
    RigReplyForm form = RigReplyForm::Status;
    RigHandler run = nullptr;
};

struct RigRequest {
    const RigCommand* command = nullptr;  // nothing: not a command served
    std::string word;                     // the command as written, without its prefix
    std::string vfo;                      // the VFO named before the arguments, with the VFO option
    std::vector<std::string> args;
    char separator = 0;        // 0 plain; the extended form's separator otherwise
    bool missingArgs = false;  // the line ended before the command's arguments
    bool vfoMode = false;      // read with the VFO option on
    std::size_t end = 0;       // where it ends in the line
};

// The requests of one line, in order. `vfoMode`: the connection turned the VFO option on.
std::vector<RigRequest> parseRigLine(std::string_view line, std::span<const RigCommand> commands,
                                     bool vfoMode = false);

struct RigReply {
    int code = rig_code::kOk;
    // Name and value, for the getters; the extended form names each value, except those of
    // the commands whose values the daemon writes bare (the level and function readers).
    std::vector<std::pair<std::string, std::string>> values;
    std::string block;  // a text written before the values (\dump_state, \dump_caps): lines ending in '\n'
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
    unsigned vfoOps = 0;
    unsigned pttType = 0;
};
// `withSettings`: the client asked \chk_vfo first and so reads the settings lines up to "done".
std::string dumpState(const RigCaps& caps, bool withSettings);

// \dump_caps as Hamlib's rigctld writes it for a radio: the lines programs read ("Can get VFO:",
// "Can set Power Stat:", "Can send Morse:", "Can send Voice:"), each capability answered by
// what the panel serves.
std::string dumpCaps(const RigCaps& caps);
// \get_modes: the mode names, then each mode's normal, narrow and wide passband.
std::string modesText(const RigCaps& caps);

// A frequency argument ("14074000", "14074000.000000"): whole hertz, or nothing.
bool parseRigFrequency(const std::string& text, double& hz);

// The text of \get_rig_info, as Hamlib's rig_get_rig_info writes it: both VFOs, the split, the
// rig, the program that named itself with \client_version, and the CRC-32 of the lines before.
struct RigVfoInfo {
    double hz = 0;
    std::string mode;
    int width = 0;
};
std::string rigInfoText(const RigVfoInfo& a, const RigVfoInfo& b, bool split, const std::string& app);
std::uint32_t rigCrc32(std::string_view text);
