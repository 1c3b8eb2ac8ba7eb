#include "rigctl/rig_session.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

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
    for (const RigRequest& r : parseRigLine(line)) {
        out += formatRigReply(r, run(r, panel));
        if (quit_) break;
    }
    return out;
}

RigReply RigSession::run(const RigRequest& r, RigPanel& panel) {
    if (r.missingArgs) return code(kInvalid);
    switch (r.cmd) {
        case RigCmd::GetFreq:
            return values({{"Frequency", hertz(panel.frequency(vfoB_))}});
        case RigCmd::SetFreq: {
            double hz = 0;
            if (!parseRigFrequency(r.args[0], hz)) return code(kInvalid);
            return code(panel.setFrequency(vfoB_, hz));
        }
        case RigCmd::GetMode:
        case RigCmd::GetSplitMode: {
            // One mode for receive and transmit.
            const std::string name = rigModeName(panel.mode(), panel.filter());
            const std::string width = std::to_string(rigPassband(panel.filter()));
            if (r.cmd == RigCmd::GetMode) return values({{"Mode", name}, {"Passband", width}});
            return values({{"TX Mode", name}, {"TX Passband", width}});
        }
        case RigCmd::SetMode:
        case RigCmd::SetSplitMode: {
            const auto mode = rigModeFromName(r.args[0]);
            const auto passband = integer(r.args[1]);
            if (!mode || !passband || *passband < -1) return code(kInvalid);
            // The transmitter uses the receive mode: the same mode asks for nothing.
            if (r.cmd == RigCmd::SetSplitMode && r.args[0] == rigModeName(panel.mode(), panel.filter()))
                return code(kOk);
            return code(panel.setMode(*mode, *passband));
        }
        case RigCmd::GetVfo:
            return values({{"VFO", vfoB_ ? "VFOB" : "VFOA"}});
        case RigCmd::SetVfo: {
            const Vfo v = vfoFromName(r.args[0], panel.split());
            if (v == Vfo::Bad) return code(kInvalid);
            if (v != Vfo::Current) vfoB_ = v == Vfo::B;
            return code(kOk);
        }
        case RigCmd::GetSplitVfo: {
            const bool split = panel.split();
            return values({{"Split", split ? "1" : "0"}, {"TX VFO", split || txVfoB_ ? "VFOB" : "VFOA"}});
        }
        case RigCmd::SetSplitVfo: {
            const auto on = integer(r.args[0]);
            if (!on || (*on != 0 && *on != 1)) return code(kInvalid);
            const Vfo tx = vfoFromName(r.args[1], true);
            // In split the radio transmits on B, and only there.
            if (tx == Vfo::Bad || (*on == 1 && tx == Vfo::A)) return code(kInvalid);
            const RemoteResult c = panel.setSplit(*on == 1);
            if (c == RemoteResult::Ok && tx != Vfo::Current) txVfoB_ = tx == Vfo::B;
            return code(c);
        }
        case RigCmd::GetSplitFreq:
            return values({{"TX Frequency", hertz(panel.frequency(true))}});
        case RigCmd::SetSplitFreq: {
            double hz = 0;
            if (!parseRigFrequency(r.args[0], hz)) return code(kInvalid);
            return code(panel.setFrequency(true, hz));
        }
        case RigCmd::GetPtt:
            return values({{"PTT", panel.ptt() ? "1" : "0"}});
        case RigCmd::SetPtt: {
            const auto ptt = integer(r.args[0]);
            if (!ptt || *ptt < 0 || *ptt > 3) return code(kInvalid);
            return code(panel.setPtt(*ptt != 0));
        }
        case RigCmd::GetRit:
            return values({{"RIT", std::to_string(panel.rit())}});
        case RigCmd::SetRit: {
            const auto hz = integer(r.args[0]);
            if (!hz || std::abs(*hz) > rigCaps().maxRit) return code(kInvalid);
            return code(panel.setRit(*hz));
        }
        case RigCmd::GetLevel:
        case RigCmd::SetLevel:
            return level(r, panel);
        // No function is served: the daemon's answers for a function the radio lacks.
        case RigCmd::GetFunc:
            return code(kInvalid);
        case RigCmd::SetFunc:
            return code(kNotAvailable);
        case RigCmd::SendMorse: {
            const std::size_t start = r.args[0].find_first_not_of(" \t");
            if (start == std::string::npos) return code(kInvalid);
            return code(panel.sendMorse(r.args[0].substr(start)));
        }
        case RigCmd::StopMorse:
            return code(panel.stopMorse());
        case RigCmd::DumpState: {
            RigReply reply;
            reply.block = dumpState(rigCaps(), chkVfo_);
            return reply;
        }
        case RigCmd::ChkVfo:
            chkVfo_ = true;
            return values({{"ChkVFO", "0"}});
        case RigCmd::GetPowerstat:
            return values({{"Power Status", panel.onLine() ? "1" : "0"}});
        // Hamlib's client asks before every mode change and skips the change when locked.
        case RigCmd::GetLockMode:
            return values({{"Locked", panel.locked() ? "1" : "0"}});
        case RigCmd::Quit:
            quit_ = true;
            return code(kOk);
        case RigCmd::Unknown:
            break;
    }
    return code(kNotImplemented);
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
                                        {"RFPOWER_METER", kRfPowerMeter}};
    unsigned long long bit = 0;
    for (const Level& l : kLevels)
        if (r.args[0] == l.name) bit = l.bit;
    if (r.cmd == RigCmd::SetLevel) {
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
        case kSwr:
            return values({{"Level Value", decimal(panel.swr())}});
        case kAlc:
            return values({{"Level Value", decimal(panel.alc())}});
        case kRfPowerMeter:
            return values({{"Level Value", decimal(panel.powerMeter())}});
        default:
            return code(kInvalid);
    }
}
