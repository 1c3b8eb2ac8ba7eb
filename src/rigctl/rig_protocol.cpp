#include "rigctl/rig_protocol.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
struct CommandInfo {
    char letter;       // 0: only the long name
    const char* name;  // the long name, which also heads the extended reply
    RigCmd cmd;
    int args;  // -1: the rest of the line is the one argument
    bool setter;
    bool bareValues = false;  // the extended form writes the values without their names
    // The daemon writes this one's value with a line end in every form, and "RPRT n" after it
    // in the plain form too.
    bool valueLine = false;
};

constexpr CommandInfo kCommands[] = {
    {'F', "set_freq", RigCmd::SetFreq, 1, true},
    {'f', "get_freq", RigCmd::GetFreq, 0, false},
    {'M', "set_mode", RigCmd::SetMode, 2, true},
    {'m', "get_mode", RigCmd::GetMode, 0, false},
    {'V', "set_vfo", RigCmd::SetVfo, 1, true},
    {'v', "get_vfo", RigCmd::GetVfo, 0, false},
    {'S', "set_split_vfo", RigCmd::SetSplitVfo, 2, true},
    {'s', "get_split_vfo", RigCmd::GetSplitVfo, 0, false},
    {'I', "set_split_freq", RigCmd::SetSplitFreq, 1, true},
    {'i', "get_split_freq", RigCmd::GetSplitFreq, 0, false},
    {'X', "set_split_mode", RigCmd::SetSplitMode, 2, true},
    {'x', "get_split_mode", RigCmd::GetSplitMode, 0, false},
    {'T', "set_ptt", RigCmd::SetPtt, 1, true},
    {'t', "get_ptt", RigCmd::GetPtt, 0, false},
    {'J', "set_rit", RigCmd::SetRit, 1, true},
    {'j', "get_rit", RigCmd::GetRit, 0, false},
    {'L', "set_level", RigCmd::SetLevel, 2, true},
    {'l', "get_level", RigCmd::GetLevel, 1, false, true},
    {'U', "set_func", RigCmd::SetFunc, 2, true},
    {'u', "get_func", RigCmd::GetFunc, 1, false, true},
    {'b', "send_morse", RigCmd::SendMorse, -1, true},
    {0, "stop_morse", RigCmd::StopMorse, 0, true},
    {0, "dump_state", RigCmd::DumpState, 0, false},
    {0, "chk_vfo", RigCmd::ChkVfo, 0, false},
    {0, "get_powerstat", RigCmd::GetPowerstat, 0, false},
    {0, "get_lock_mode", RigCmd::GetLockMode, 0, false, false, true},
    {'q', "quit", RigCmd::Quit, 0, true},
    {'Q', "quit", RigCmd::Quit, 0, true},
};

const CommandInfo* lookUp(std::string_view word) {
    for (const CommandInfo& c : kCommands) {
        if (word.size() == 1 && c.letter == word[0]) return &c;
        if (word.size() > 1 && word[0] == '\\' && word.substr(1) == c.name) return &c;
    }
    return nullptr;
}

const CommandInfo* infoOf(RigCmd cmd) {
    for (const CommandInfo& c : kCommands)
        if (c.cmd == cmd) return &c;
    return nullptr;
}

struct Word {
    std::string text;
    std::size_t end;  // where it ends in the line
};

std::vector<Word> words(std::string_view line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back({std::string(line.substr(start, i - start)), i});
    }
    return out;
}

// The rest of the line after `from`, as the daemon keeps it: with the blank that follows the
// command, without the line end.
std::string restOfLine(std::string_view line, std::size_t from) {
    std::string_view rest = line.substr(from);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
    return std::string(rest);
}

bool isExtendedMark(char c) {
    return c == '+' || c == ';' || c == '|' || c == ',';
}
}  // namespace

std::vector<RigRequest> parseRigLine(std::string_view line) {
    const std::vector<Word> w = words(line);
    std::vector<RigRequest> out;
    for (std::size_t i = 0; i < w.size();) {
        RigRequest r;
        std::string word = w[i++].text;
        if (isExtendedMark(word[0])) {
            r.separator = word[0] == '+' ? '\n' : word[0];
            word.erase(0, 1);
            if (word.empty()) {
                if (i == w.size()) break;  // a mark with nothing after it
                word = w[i++].text;
            }
        }
        r.word = word;
        const CommandInfo* c = lookUp(word);
        if (c == nullptr) {
            // Not one of ours: its arguments, whatever they are, go with it unanswered.
            while (i < w.size()) r.args.push_back(w[i++].text);
        } else if (c->args < 0) {
            r.cmd = c->cmd;
            r.args.push_back(restOfLine(line, w[i - 1].end));
            r.missingArgs = i == w.size();
            i = w.size();
        } else {
            r.cmd = c->cmd;
            for (int a = 0; a < c->args; ++a) {
                if (i == w.size()) {
                    r.missingArgs = true;
                    break;
                }
                r.args.push_back(w[i++].text);
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::string formatRigReply(const RigRequest& request, const RigReply& reply) {
    const std::string rprt = "RPRT " + std::to_string(reply.code) + "\n";
    const CommandInfo* info = request.cmd == RigCmd::Unknown ? nullptr : infoOf(request.cmd);

    if (request.cmd == RigCmd::ChkVfo) {
        const std::string v = reply.values.empty() ? "0" : reply.values.front().second;
        return (request.separator ? "ChkVFO: " : "") + v + "\n";
    }
    if (request.separator == 0 || info == nullptr) {
        if (reply.code != rig_code::kOk || info == nullptr || info->setter) return rprt;
        if (request.cmd == RigCmd::DumpState) return reply.block;
        std::string out;
        for (const auto& [name, value] : reply.values) out += value + "\n";
        return info->valueLine ? out + rprt : out;
    }

    const char sep = request.separator;
    std::string out = std::string(info->name) + ":";
    for (const std::string& a : request.args) out += " " + a;
    out += sep;
    if (reply.code == rig_code::kOk) {
        if (request.cmd == RigCmd::DumpState) out += reply.block;
        for (const auto& [name, value] : reply.values)
            out += (info->bareValues ? "" : name + ": ") + value + (info->valueLine ? '\n' : sep);
    }
    return out + rprt;
}

std::string dumpState(const RigCaps& caps, bool withSettings) {
    char line[160];
    std::string out = "1\n2\n0\n";  // protocol version, a network rig, no ITU region
    std::snprintf(line, sizeof line, "%.6f %.6f 0x%x -1 -1 0x3 0x3\n", caps.lowest, caps.highest, caps.modes);
    out += line;
    out += "0 0 0 0 0 0 0\n";
    std::snprintf(line, sizeof line, "%.6f %.6f 0x%x %d %d 0x3 0x3\n", caps.lowest, caps.highest, caps.modes,
                  caps.lowestPowerMw, caps.highestPowerMw);
    out += line;
    out += "0 0 0 0 0 0 0\n";
    for (const int step : {1, 10, 100, 1000, 10000, 100000}) {
        std::snprintf(line, sizeof line, "0x%x %d\n", caps.modes, step);
        out += line;
    }
    out += "0 0\n";
    for (const auto& [mask, width] : caps.filters) {
        std::snprintf(line, sizeof line, "0x%x %d\n", mask, width);
        out += line;
    }
    out += "0 0\n";
    std::snprintf(line, sizeof line, "%d\n0\n%d\n0\n", caps.maxRit,
                  caps.maxIfShift);  // RIT, XIT, IF shift, announces
    out += line;
    out += "\n\n";  // no preamplifier or attenuator steps in dB
    // Functions read and set (none), levels read and set, parameters read and set (none).
    std::snprintf(line, sizeof line, "0x0\n0x0\n0x%llx\n0x%llx\n0x0\n0x0\n", caps.getLevels, caps.setLevels);
    out += line;
    if (withSettings) {
        std::snprintf(line, sizeof line, "vfo_ops=0x0\nptt_type=0x1\ntargetable_vfo=0x%x\n",
                      caps.targetableVfo);
        out += line;
        out +=
            "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\n"
            "has_power2mW=0\nhas_mW2power=0\ntimeout=1000\ndone\n";
    }
    return out;
}

bool parseRigFrequency(const std::string& text, double& hz) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return false;
    hz = std::round(v);
    return true;
}
