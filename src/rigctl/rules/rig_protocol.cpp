#include "rigctl/rules/rig_protocol.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
const RigCommand* lookUp(std::string_view word, std::span<const RigCommand> commands) {
    for (const RigCommand& c : commands) {
        if (word.size() == 1 && c.letter == word[0]) return &c;
        if (word.size() > 1 && word[0] == '\\' && word.substr(1) == c.name) return &c;
    }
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

// The extended reply's first line: the command's name and its arguments as the daemon echoes
// them. With the VFO option it names the VFO after the colon and joins the first argument to
// it with a colon, except for \get_vfo_info, whose argument is the VFO itself.
std::string header(const RigRequest& request) {
    const RigCommand& c = *request.command;
    std::string out = std::string(c.name) + ":";
    if (request.vfoMode) out += " " + (request.vfo.empty() ? std::string("currVFO") : request.vfo);
    for (std::size_t i = 0; i < request.args.size(); ++i) {
        const bool joined = i == 0 && request.vfoMode && std::string_view(c.name) != "get_vfo_info";
        out += (joined ? ":" : " ") + request.args[i];
    }
    return out;
}
}  // namespace

std::vector<RigRequest> parseRigLine(std::string_view line, std::span<const RigCommand> commands,
                                     bool vfoMode) {
    const std::vector<Word> w = words(line);
    std::vector<RigRequest> out;
    for (std::size_t i = 0; i < w.size();) {
        RigRequest r;
        r.vfoMode = vfoMode;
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
        const RigCommand* c = lookUp(word, commands);
        r.command = c;
        if (c == nullptr) {
            // Not one of ours: its arguments, whatever they are, go with it unanswered.
            while (i < w.size()) r.args.push_back(w[i++].text);
            r.end = line.size();
            out.push_back(std::move(r));
            continue;
        }
        if (vfoMode && c->takesVfo) {
            if (i == w.size()) {
                r.missingArgs = true;
                r.end = line.size();
                out.push_back(std::move(r));
                continue;
            }
            r.vfo = w[i++].text;
        }
        if (c->args < 0) {
            r.args.push_back(restOfLine(line, w[i - 1].end));
            r.missingArgs = i == w.size();
            i = w.size();
        } else {
            for (int a = 0; a < c->args; ++a) {
                if (i == w.size()) {
                    r.missingArgs = true;
                    break;
                }
                r.args.push_back(w[i++].text);
            }
        }
        r.end = i == w.size() ? line.size() : w[i - 1].end;
        out.push_back(std::move(r));
    }
    return out;
}

std::string formatRigReply(const RigRequest& request, const RigReply& reply) {
    const std::string rprt = "RPRT " + std::to_string(reply.code) + "\n";
    if (request.command == nullptr) return rprt;
    const RigCommand& c = *request.command;

    if (c.form == RigReplyForm::ChkVfo) {
        const std::string v = reply.values.empty() ? "0" : reply.values.front().second;
        return (request.separator ? "ChkVFO: " : "") + v + "\n";
    }
    const bool valueLines = c.form == RigReplyForm::ValuesThenStatus;
    if (request.separator == 0) {
        if (reply.code != rig_code::kOk || c.form == RigReplyForm::Status) return rprt;
        std::string out = reply.block;
        for (const auto& [name, value] : reply.values) out += value + "\n";
        return valueLines ? out + rprt : out;
    }

    const char sep = request.separator;
    std::string out = header(request) + sep;
    if (reply.code == rig_code::kOk) {
        out += reply.block;
        const bool bare = c.form == RigReplyForm::BareValues;
        for (const auto& [name, value] : reply.values)
            out += (bare ? "" : name + ": ") + value + (valueLines ? '\n' : sep);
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
        std::snprintf(line, sizeof line, "vfo_ops=0x%x\nptt_type=0x%x\ntargetable_vfo=0x%x\n", caps.vfoOps,
                      caps.pttType, caps.targetableVfo);
        out += line;
        out +=
            "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\n"
            "has_power2mW=1\nhas_mW2power=1\ntimeout=1000\ndone\n";
    }
    return out;
}

namespace {
// The protocol's mode names by bit, in the daemon's order.
constexpr std::pair<unsigned, const char*> kModeNames[] = {
    {0x1, "AM"},   {0x2, "CW"},   {0x4, "USB"},     {0x8, "LSB"},   {0x10, "RTTY"},    {0x20, "FM"},
    {0x40, "WFM"}, {0x80, "CWR"}, {0x100, "RTTYR"}, {0x200, "AMS"}, {0x400, "PKTLSB"}, {0x800, "PKTUSB"}};

std::string modeNames(unsigned modes) {
    std::string out;
    for (const auto& [bit, name] : kModeNames)
        if (modes & bit) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}

// A passband as Hamlib's sprintf_freq writes it: "2.4000 kHz", "500.0 Hz".
std::string passbandText(int hz) {
    char text[40];
    if (std::abs(hz) >= 1000)
        std::snprintf(text, sizeof text, "%.4f kHz", hz / 1000.0);
    else
        std::snprintf(text, sizeof text, "%.1f Hz", static_cast<double>(hz));
    return text;
}

// The normal passband of `mode` (the first filter of the list that it may use), the next
// narrower and the next wider after it; 0 where there is none.
struct Passbands {
    int normal = 0, narrow = 0, wide = 0;
};
Passbands passbands(const RigCaps& caps, unsigned mode) {
    Passbands p;
    std::size_t i = 0;
    while (i < caps.filters.size() && (caps.filters[i].first & mode) == 0) ++i;
    if (i == caps.filters.size()) return p;
    p.normal = caps.filters[i].second;
    for (std::size_t j = i + 1; j < caps.filters.size(); ++j) {
        if ((caps.filters[j].first & mode) == 0) continue;
        if (p.narrow == 0 && caps.filters[j].second < p.normal) p.narrow = caps.filters[j].second;
        if (p.wide == 0 && caps.filters[j].second > p.normal) p.wide = caps.filters[j].second;
    }
    return p;
}

const char* yesNo(bool v) {
    return v ? "Y" : "N";
}
}  // namespace

std::string dumpCaps(const RigCaps& caps) {
    std::string out =
        "Caps dump for model: 2\nModel name:\tZT640R\nMfg name:\tzt640\n"
        // Programs take the line for a Hamlib of 2023 or later, which has \stop_morse (CQRLOG).
        "Hamlib version:\tHamlib 4.6 compatible\nBackend version:\t1.0\n"
        "Backend status:\tStable\nRig type:\tTransceiver\nPTT type:\tRig capable (Mic/Data)\n"
        "DCD type:\tNone\nPort type:\tNetwork link\n";
    char line[200];
    std::snprintf(line, sizeof line, "Max RIT: -%d.%03dkHz/+%d.%03dkHz\nMax XIT: -0.0kHz/+0.0kHz\n",
                  caps.maxRit / 1000, caps.maxRit % 1000, caps.maxRit / 1000, caps.maxRit % 1000);
    out += line;
    out += "Get level: ";
    for (const auto& [bit, name] : {std::pair{rig_level::kRfPower, "RFPOWER"},
                                    {rig_level::kSwr, "SWR"},
                                    {rig_level::kAlc, "ALC"},
                                    {rig_level::kStrength, "STRENGTH"},
                                    {rig_level::kRfPowerMeter, "RFPOWER_METER"},
                                    {rig_level::kRfPowerMeterWatts, "RFPOWER_METER_WATTS"}})
        if (caps.getLevels & bit) out += std::string(name) + " ";
    out += "\nSet level: ";
    if (caps.setLevels & rig_level::kRfPower) out += "RFPOWER ";
    out += "\nMode list: " + modeNames(caps.modes) + " \nVFO list: VFOA VFOB \n";
    out += std::string("VFO Ops: ") + (caps.vfoOps & kRigOpTune ? "TUNE " : "") + "\n";
    // What is served, as the daemon lists it for a radio's backend.
    const std::pair<const char*, bool> can[] = {
        {"Can set Frequency", true},  {"Can get Frequency", true},   {"Can set Mode", true},
        {"Can get Mode", true},       {"Can set VFO", true},         {"Can get VFO", true},
        {"Can set PTT", true},        {"Can get PTT", true},         {"Can get DCD", false},
        {"Can set Split Freq", true}, {"Can get Split Freq", true},  {"Can set Split Mode", true},
        {"Can get Split Mode", true}, {"Can set Split VFO", true},   {"Can get Split VFO", true},
        {"Can set RIT", true},        {"Can get RIT", true},         {"Can set XIT", false},
        {"Can get XIT", false},       {"Can set Power Stat", false}, {"Can get Power Stat", true},
        {"Can set Func", false},      {"Can get Func", false},       {"Can set Level", true},
        {"Can get Level", true},      {"Can send DTMF", false},      {"Can recv DTMF", false},
        {"Can send Morse", true},     {"Can stop Morse", true},      {"Can wait Morse", false},
        {"Can send Voice", false},    {"Can get Info", true},        {"Can get power2mW", true},
        {"Can get mW2power", true},
    };
    for (const auto& [what, yes] : can) out += std::string(what) + ":\t" + yesNo(yes) + "\n";
    return out + "\nOverall backend warnings: 0\n";  // the dump's last line
}

std::string modesText(const RigCaps& caps) {
    std::string out = modeNames(caps.modes) + "\nBandwidths:";
    for (const auto& [bit, name] : kModeNames) {
        if ((caps.modes & bit) == 0) continue;
        const Passbands p = passbands(caps, bit);
        if (p.normal == 0) continue;
        out += std::string("\n\t") + name + "\tNormal: " + passbandText(p.normal) +
               ",\tNarrow: " + passbandText(p.narrow) + ",\tWide: " + passbandText(p.wide);
    }
    return out;
}

std::uint32_t rigCrc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : text) {
        crc ^= static_cast<unsigned char>(ch);
        for (int i = 0; i < 8; ++i) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string rigInfoText(const RigVfoInfo& a, const RigVfoInfo& b, bool split, const std::string& app) {
    char text[600];
    std::snprintf(
        text, sizeof text,
        "VFO=VFOA Freq=%.0f Mode=%s Width=%d RX=1 TX=%d\nVFO=VFOB Freq=%.0f Mode=%s Width=%d RX=0 TX=%d\n"
        "Split=%d SatMode=0\nRig=ZT640R\nApp=%s\nVersion=20241103 1.1.0\nModel=2\n",
        a.hz, a.mode.c_str(), a.width, split ? 0 : 1, b.hz, b.mode.c_str(), b.width, split ? 1 : 0,
        split ? 1 : 0, app.c_str());
    char crc[32];
    std::snprintf(crc, sizeof crc, "CRC=0x%08x\n", static_cast<unsigned>(rigCrc32(text)));
    return std::string(text) + crc;
}

bool parseRigFrequency(const std::string& text, double& hz) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return false;
    hz = std::round(v);
    return true;
}
