#include "rigctl/rig_session.h"

#include <charconv>
#include <optional>

#include "rigctl/rig_modes.h"

namespace {
using namespace rig_code;

std::optional<int> integer(const std::string& text) {
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string hertz(double hz) { return std::to_string(static_cast<long long>(hz)); }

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
}  // namespace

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
        case RigCmd::GetFreq: return values({{"Frequency", hertz(panel.frequency(vfoB_))}});
        case RigCmd::SetFreq: {
            double hz = 0;
            if (!parseRigFrequency(r.args[0], hz)) return code(kInvalid);
            return code(panel.setFrequency(vfoB_, hz));
        }
        case RigCmd::GetMode:
            return values({{"Mode", rigModeName(panel.mode())}, {"Passband", std::to_string(rigPassband(panel.filter()))}});
        case RigCmd::SetMode: {
            const auto mode = rigModeFromName(r.args[0]);
            const auto passband = integer(r.args[1]);
            if (!mode || !passband || *passband < -1) return code(kInvalid);
            return code(panel.setMode(*mode, *passband));
        }
        case RigCmd::GetVfo: return values({{"VFO", vfoB_ ? "VFOB" : "VFOA"}});
        case RigCmd::SetVfo: {
            const Vfo v = vfoFromName(r.args[0], panel.split());
            if (v == Vfo::Bad) return code(kInvalid);
            if (v != Vfo::Current) vfoB_ = v == Vfo::B;
            return code(kOk);
        }
        case RigCmd::GetSplitVfo: {
            const bool split = panel.split();
            return values({{"Split", split ? "1" : "0"}, {"TX VFO", split ? "VFOB" : "VFOA"}});
        }
        case RigCmd::SetSplitVfo: {
            const auto on = integer(r.args[0]);
            if (!on || (*on != 0 && *on != 1)) return code(kInvalid);
            const Vfo tx = vfoFromName(r.args[1], true);
            // In split the radio transmits on B, and only there.
            if (tx == Vfo::Bad || (*on == 1 && tx == Vfo::A)) return code(kInvalid);
            return code(panel.setSplit(*on == 1));
        }
        case RigCmd::GetSplitFreq: return values({{"TX Frequency", hertz(panel.frequency(true))}});
        case RigCmd::SetSplitFreq: {
            double hz = 0;
            if (!parseRigFrequency(r.args[0], hz)) return code(kInvalid);
            return code(panel.setSplitFrequency(hz));
        }
        case RigCmd::GetPtt: return values({{"PTT", panel.ptt() ? "1" : "0"}});
        case RigCmd::SetPtt: {
            const auto ptt = integer(r.args[0]);
            if (!ptt || *ptt < 0 || *ptt > 3) return code(kInvalid);
            const int c = panel.setPtt(*ptt != 0);
            if (c == kOk) keyed_ = *ptt != 0;
            return code(c);
        }
        case RigCmd::DumpState: {
            RigReply reply;
            reply.block = dumpState(rigCaps(), chkVfo_);
            return reply;
        }
        case RigCmd::ChkVfo:
            chkVfo_ = true;
            return values({{"ChkVFO", "0"}});
        case RigCmd::GetPowerstat: return values({{"Power Status", panel.onLine() ? "1" : "0"}});
        // Hamlib's client asks before every mode change and skips the change when locked.
        // The panel answers for its lock itself, with a refusal the client can see.
        case RigCmd::GetLockMode: return values({{"Locked", "0"}});
        case RigCmd::Quit: quit_ = true; return code(kOk);
        case RigCmd::Unknown: break;
    }
    return code(kNotImplemented);
}
