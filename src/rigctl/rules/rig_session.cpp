#include "rigctl/rules/rig_session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "panel/rules/frequency_steps.h"

namespace {
using namespace rig_code;

std::optional<int> integer(const std::string& text) {
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string hertz(double hz) {
    return std::to_string(static_cast<long long>(hz));
}

// A level's value as the daemon writes it: "%f" for the fractional levels.
std::string decimal(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

// "0.5", and "0,5" as some clients write it.
std::optional<double> fraction(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A VFO name: A, B, or the one addressed now.
enum class Vfo { A, B, Current, Bad };
Vfo vfoFromName(const std::string& name, bool split) {
    if (name == "VFOA" || name == "Main" || name == "RX") return Vfo::A;
    if (name == "VFOB" || name == "Sub") return Vfo::B;
    if (name == "TX") return split ? Vfo::B : Vfo::A;
    if (name == "currVFO") return Vfo::Current;
    return Vfo::Bad;
}

RigReply values(std::initializer_list<std::pair<std::string, std::string>> v) {
    RigReply r;
    r.values = v;
    return r;
}

RigReply code(int c) {
    RigReply r;
    r.code = c;
    return r;
}
RigReply code(RemoteResult c) {
    return code(rigCode(c));
}

// The mode and passband of what `b` addresses, for the readers that give both VFOs.
RigVfoInfo vfoInfo(RigPanel& p, bool b) {
    return {p.frequency(b), rigModeName(p.mode(), p.filter()), rigPassband(p.filter())};
}

// Hamlib's names of the VFO operations of `G`; only TUNE is served.
bool isVfoOp(const std::string& name) {
    for (const char* op : {"CPY", "XCHG", "FROM_VFO", "TO_VFO", "MCL", "UP", "DOWN", "BAND_UP", "BAND_DOWN",
                           "LEFT", "RIGHT", "TUNE", "TOGGLE"})
        if (name == op) return true;
    return false;
}

// The radio's power bar: 1 W at 0, 100 W at 1.
constexpr double kLowestMw = 1000, kHighestMw = 100000;

using S = RigSession;
using R = const RigRequest&;
using P = RigPanel;
}  // namespace

int rigCode(RemoteResult r) {
    switch (r) {
        case RemoteResult::Ok:
            return kOk;
        case RemoteResult::Invalid:
            return kInvalid;
        case RemoteResult::Rejected:
            return kRejected;
        case RemoteResult::Failed:
            return kIo;
        case RemoteResult::NotAvailable:
            return kNotAvailable;
    }
    return kIo;
}

std::string RigSession::handleLine(std::string_view line, RigPanel& panel) {
    std::string out;
    // What follows \set_vfo_opt on the same line is read the new way.
    for (bool reread = true; reread;) {
        reread = false;
        const bool vfoOpt = vfoOpt_;
        for (const RigRequest& r : parseRigLine(line, commands(), vfoOpt)) {
            out += formatRigReply(r, run(r, panel));
            if (quit_) return out;
            if (vfoOpt_ != vfoOpt) {
                line.remove_prefix(r.end);
                reread = true;
                break;
            }
        }
    }
    return out;
}

RigReply RigSession::run(const RigRequest& r, RigPanel& panel) {
    if (r.command == nullptr) return code(kNotImplemented);
    if (r.missingArgs) return code(kInvalid);
    if (r.command->takesVfo && !r.vfo.empty() && vfoFromName(r.vfo, panel.split()) == Vfo::Bad)
        return code(kInvalid);
    return r.command->run(*this, r, panel);
}

// The VFO a request's `f`/`F` addresses: the one it names with the VFO option, else the
// connection's own.
bool RigSession::addressesB(const RigRequest& r, RigPanel& panel) const {
    if (r.vfo.empty()) return vfoB_;
    const Vfo v = vfoFromName(r.vfo, panel.split());
    return v == Vfo::Current ? vfoB_ : v == Vfo::B;
}

std::span<const RigCommand> RigSession::commands() {
    using enum RigReplyForm;
    static constexpr RigCommand kCommands[] =
        {
            {.letter = 'F',
             .name = "set_freq",
             .args = 1,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S& s, R r, P& p) {
                     double hz = 0;
                     if (!parseRigFrequency(r.args[0], hz)) return code(kInvalid);
                     return code(p.setFrequency(s.addressesB(r, p), hz));
                 }},
            {.letter = 'f',
             .name = "get_freq",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S& s, R r, P& p) {
                     return values({{"Frequency", hertz(p.frequency(s.addressesB(r, p)))}});
                 }},
            {.letter = 'M',
             .name = "set_mode",
             .args = 2,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     const auto mode = rigModeFromName(r.args[0]);
                     const auto passband = integer(r.args[1]);
                     if (!mode || !passband || *passband < -1) return code(kInvalid);
                     if (p.modeLocked()) return code(kOk);  // as the daemon: locked, the mode stays
                     return code(p.setMode(*mode, *passband));
                 }},
            {.letter = 'm',
             .name = "get_mode",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S&, R, P& p) {
                     return values({{"Mode", rigModeName(p.mode(), p.filter())},
                                    {"Passband", std::to_string(rigPassband(p.filter()))}});
                 }},
            {.letter = 'V',
             .name = "set_vfo",
             .args = 1,
             .form = Status,
             .run =
                 [](S& s, R r, P& p) {
                     const Vfo v = vfoFromName(r.args[0], p.split());
                     if (v == Vfo::Bad) return code(kInvalid);
                     if (v != Vfo::Current) s.vfoB_ = v == Vfo::B;
                     return code(kOk);
                 }},
            {.letter = 'v',
             .name = "get_vfo",
             .form = Values,
             .run =
                 [](S& s, R, P&) {
                     return values({{"VFO", s.vfoB_ ? "VFOB" : "VFOA"}});
                 }},
            {.letter = 'S',
             .name = "set_split_vfo",
             .args = 2,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S& s, R r, P& p) {
                     const auto on = integer(r.args[0]);
                     if (!on || (*on != 0 && *on != 1)) return code(kInvalid);
                     const Vfo tx = vfoFromName(r.args[1], true);
                     // In split the radio transmits on B, and only there.
                     if (tx == Vfo::Bad || (*on == 1 && tx == Vfo::A)) return code(kInvalid);
                     const RemoteResult c = p.setSplit(*on == 1);
                     if (c == RemoteResult::Ok && tx != Vfo::Current) s.txVfoB_ = tx == Vfo::B;
                     return code(c);
                 }},
            {.letter = 's',
             .name = "get_split_vfo",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S& s, R, P& p) {
                     const bool split = p.split();
                     return values(
                         {{"Split", split ? "1" : "0"}, {"TX VFO", split || s.txVfoB_ ? "VFOB" : "VFOA"}});
                 }},
            {.letter = 'I',
             .name = "set_split_freq",
             .args = 1,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     double hz = 0;
                     if (!parseRigFrequency(r.args[0], hz)) return code(kInvalid);
                     return code(p.setFrequency(true, hz));
                 }},
            {.letter = 'i',
             .name = "get_split_freq",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S&, R, P& p) {
                     return values({{"TX Frequency", hertz(p.frequency(true))}});
                 }},
            // One mode for receive and transmit: the same mode asks for nothing.
            {.letter = 'X',
             .name = "set_split_mode",
             .args = 2,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     const auto mode = rigModeFromName(r.args[0]);
                     const auto passband = integer(r.args[1]);
                     if (!mode || !passband || *passband < -1) return code(kInvalid);
                     if (p.modeLocked() || r.args[0] == rigModeName(p.mode(), p.filter())) return code(kOk);
                     return code(p.setMode(*mode, *passband));
                 }},
            {.letter = 'x',
             .name = "get_split_mode",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S&, R, P& p) {
                     return values({{"TX Mode", rigModeName(p.mode(), p.filter())},
                                    {"TX Passband", std::to_string(rigPassband(p.filter()))}});
                 }},
            // 1 (ON), 2 (ON_MIC) and 3 (ON_DATA) all key the one transmitter.
            {.letter = 'T',
             .name = "set_ptt",
             .args = 1,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     const auto ptt = integer(r.args[0]);
                     if (!ptt || *ptt < 0 || *ptt > 3) return code(kInvalid);
                     return code(p.setPtt(*ptt != 0));
                 }},
            {.letter = 't',
             .name = "get_ptt",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S&, R, P& p) {
                     return values({{"PTT", p.ptt() ? "1" : "0"}});
                 }},
            {.letter = 'J',
             .name = "set_rit",
             .args = 1,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     const auto hz = integer(r.args[0]);
                     if (!hz || std::abs(*hz) > rigCaps().maxRit) return code(kInvalid);
                     return code(p.setRit(*hz));
                 }},
            {.letter = 'j',
             .name = "get_rit",
             .takesVfo = true,
             .form = Values,
             .run =
                 [](S&, R, P& p) {
                     return values({{"RIT", std::to_string(p.rit())}});
                 }},
            {.letter = 'L',
             .name = "set_level",
             .args = 2,
             .takesVfo = true,
             .form = Status,
             .run = [](S& s, R r, P& p) { return s.level(r, p); }},
            {.letter = 'l',
             .name = "get_level",
             .args = 1,
             .takesVfo = true,
             .form = BareValues,
             .run = [](S& s, R r, P& p) { return s.level(r, p); }},
            // No function is served: the daemon's answers for a function the radio lacks.
            {.letter = 'U',
             .name = "set_func",
             .args = 2,
             .takesVfo = true,
             .form = Status,
             .run = [](S&, R, P&) { return code(kNotAvailable); }},
            {.letter = 'u',
             .name = "get_func",
             .args = 1,
             .takesVfo = true,
             .form = BareValues,
             .run = [](S&, R, P&) { return code(kInvalid); }},
            {.letter = 'G',
             .name = "vfo_op",
             .args = 1,
             .takesVfo = true,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     if (r.args[0] == "TUNE") return code(p.tune());
                     return code(isVfoOp(r.args[0]) ? kNotAvailable : kInvalid);
                 }},
            {.letter = 'b',
             .name = "send_morse",
             .args = -1,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     const std::size_t start = r.args[0].find_first_not_of(" \t");
                     if (start == std::string::npos) return code(kInvalid);
                     return code(p.sendMorse(r.args[0].substr(start)));
                 }},
            {.name = "stop_morse", .form = Status, .run = [](S&, R, P& p) { return code(p.stopMorse()); }},
            {.name = "dump_state",
             .form = Values,
             .run =
                 [](S& s, R, P&) {
                     RigReply reply;
                     reply.block = dumpState(rigCaps(), s.chkVfo_);
                     return reply;
                 }},
            {.name = "dump_caps",
             .form = ValuesThenStatus,
             .run =
                 [](S&, R, P&) {
                     RigReply reply;
                     reply.block = dumpCaps(rigCaps());
                     return reply;
                 }},
            {.name = "chk_vfo",
             .form = ChkVfo,
             .run =
                 [](S& s, R, P&) {
                     s.chkVfo_ = true;
                     return values({{"ChkVFO", s.vfoOpt_ ? "1" : "0"}});
                 }},
            {.name = "set_vfo_opt",
             .args = 1,
             .form = Status,
             .run =
                 [](S& s, R r, P&) {
                     const auto on = integer(r.args[0]);
                     if (!on || (*on != 0 && *on != 1)) return code(kInvalid);
                     s.vfoOpt_ = *on == 1;
                     return code(kOk);
                 }},
            {.name = "get_vfo_info",
             .args = 1,
             .form = Values,
             .run =
                 [](S& s, R r, P& p) {
                     const Vfo v = vfoFromName(r.args[0], p.split());
                     if (v == Vfo::Bad) return code(kInvalid);
                     const RigVfoInfo info = vfoInfo(p, v == Vfo::Current ? s.vfoB_ : v == Vfo::B);
                     return values({{"Freq", hertz(info.hz)},
                                    {"Mode", info.mode},
                                    {"Width", std::to_string(info.width)},
                                    {"Split", p.split() ? "1" : "0"},
                                    {"SatMode", "0"}});
                 }},
            {.name = "get_rig_info",
             .form = Values,
             .run =
                 [](S& s, R, P& p) {
                     RigReply reply;
                     reply.block =
                         rigInfoText(vfoInfo(p, false), vfoInfo(p, true), p.split(), s.clientVersion_) + "\n";
                     return reply;
                 }},
            {.name = "get_vfo_list",
             .form = Values,
             .run =
                 [](S&, R, P&) {
                     return values({{"VFOs", "VFOA VFOB "}});
                 }},
            {.name = "get_modes",
             .form = Values,
             .run =
                 [](S&, R, P&) {
                     return values({{"Modes", modesText(rigCaps())}});
                 }},
            // The power bar's watts for a fraction of it, and back; the frequency must be one the
            // radio tunes, the mode one it has.
            {.letter = '2',
             .name = "power2mW",
             .args = 3,
             .form = Values,
             .run =
                 [](S&, R r, P&) {
                     double hz = 0;
                     const auto f = fraction(r.args[0]);
                     if (!f || *f < 0 || *f > 1 || !parseRigFrequency(r.args[1], hz) || !withinTunable(hz) ||
                         !rigModeFromName(r.args[2]))
                         return code(kInvalid);
                     return values({{"Power mW", std::to_string(std::lround(
                                                     kLowestMw + *f * (kHighestMw - kLowestMw)))}});
                 }},
            {.letter = '4',
             .name = "mW2power",
             .args = 3,
             .form = Values,
             .run =
                 [](S&, R r, P&) {
                     double hz = 0;
                     const auto mw = integer(r.args[0]);
                     if (!mw || *mw <= 0 || !parseRigFrequency(r.args[1], hz) || !withinTunable(hz) ||
                         !rigModeFromName(r.args[2]))
                         return code(kInvalid);
                     const double f = std::clamp((*mw - kLowestMw) / (kHighestMw - kLowestMw), 0.0, 1.0);
                     return values({{"Power [0.0..1.0]", decimal(f)}});
                 }},
            {.name = "get_powerstat",
             .form = Values,
             .run =
                 [](S&, R, P& p) {
                     return values({{"Power Status", p.onLine() ? "1" : "0"}});
                 }},
            // On is what the radio is while the panel runs; off and standby are not the panel's to do.
            {.name = "set_powerstat",
             .args = 1,
             .form = Status,
             .run =
                 [](S&, R r, P&) {
                     const auto on = integer(r.args[0]);
                     if (!on) return code(kInvalid);
                     return code(*on == 1 ? kOk : kNotAvailable);
                 }},
            // Hamlib's client asks before every mode change and skips the change when locked.
            {.name = "get_lock_mode",
             .form = ValuesThenStatus,
             .run =
                 [](S&, R, P& p) {
                     return values({{"Locked", p.locked() || p.modeLocked() ? "1" : "0"}});
                 }},
            {.name = "set_lock_mode",
             .args = 1,
             .form = Status,
             .run =
                 [](S&, R r, P& p) {
                     const auto on = integer(r.args[0]);
                     if (!on || (*on != 0 && *on != 1)) return code(kInvalid);
                     p.setModeLocked(*on == 1);
                     return code(kOk);
                 }},
            {.name = "client_version",
             .args = 1,
             .form = ValuesThenStatus,
             .run =
                 [](S& s, R r, P&) {
                     s.clientVersion_ = r.args[0];
                     return values({{"Version", r.args[0]}});
                 }},
            {.letter = 'q',
             .name = "quit",
             .form = Status,
             .run =
                 [](S& s, R, P&) {
                     s.quit_ = true;
                     return code(kOk);
                 }},
            {.letter = 'Q',
             .name = "quit",
             .form = Status,
             .run =
                 [](S& s, R, P&) {
                     s.quit_ = true;
                     return code(kOk);
                 }},
        };
    return kCommands;
}

RigReply RigSession::level(const RigRequest& r, RigPanel& panel) {
    using namespace rig_level;
    struct Level {
        const char* name;
        unsigned long long bit;
    };
    static constexpr Level kLevels[] = {{"RFPOWER", kRfPower},
                                        {"SWR", kSwr},
                                        {"ALC", kAlc},
                                        {"STRENGTH", kStrength},
                                        {"RFPOWER_METER", kRfPowerMeter},
                                        {"RFPOWER_METER_WATTS", kRfPowerMeterWatts}};
    unsigned long long bit = 0;
    for (const Level& l : kLevels)
        if (r.args[0] == l.name) bit = l.bit;
    if (r.command->name == std::string_view("set_level")) {
        // The daemon's answer for a level that cannot be set.
        if ((bit & kSetLevels) == 0) return code(kNotAvailable);
        const auto v = fraction(r.args[1]);
        if (!v || *v < 0 || *v > 1) return code(kInvalid);
        return code(panel.setPower(*v));
    }
    switch (bit) {
        case kStrength:
            return values({{"Level Value", std::to_string(panel.strength())}});
        case kRfPower:
            return values({{"Level Value", decimal(panel.power())}});
        // A VSWR is 1 at best: below 1 the meter has no reading (receiving, or too little power).
        case kSwr:
            return values({{"Level Value", decimal(std::max(1.0, panel.swr()))}});
        case kAlc:
            return values({{"Level Value", decimal(panel.alc())}});
        case kRfPowerMeter:
            return values({{"Level Value", decimal(panel.powerMeter())}});
        case kRfPowerMeterWatts:
            return values({{"Level Value", decimal(panel.powerMeter() * kHighestMw / 1000)}});
        default:
            return code(kInvalid);
    }
}
