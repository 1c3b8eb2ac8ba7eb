#include "flrig/rules/flrig_session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "core/state.h"
#include "radio/radio_description.h"
#include "rigctl/rules/rig_modes.h"

namespace {
using Answer = FlrigSession::Answer;
using Params = std::vector<XmlRpcParam>;

struct FlrigMode {
    RigMode mode;
    const char* name;
};
constexpr FlrigMode kModes[] = {{{USB, false}, "USB"},  {{LSB, false}, "LSB"}, {{CW, false}, "CW"},
                                {{AM, false}, "AM"},    {{FM, false}, "FM"},   {{USB, true}, "DATA-U"},
                                {{LSB, true}, "DATA-L"}};

std::optional<RigMode> modeFromName(const std::string& name) {
    for (const FlrigMode& m : kModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

Answer value(XmlRpcValue v) {
    return {std::move(v), {}};
}
Answer text(std::string s) {
    return value(XmlRpcValue::string(std::move(s)));
}
Answer integer(int i) {
    return value(XmlRpcValue::integer(i));
}
Answer none() {
    return value(XmlRpcValue::empty());
}
Answer fault(std::string why) {
    return {{}, std::move(why)};
}

// A set's outcome: nothing, or a fault saying why (never with the word Hamlib takes for a
// missing method).
Answer outcome(RemoteResult r, const std::string& method, Answer ok = none()) {
    switch (r) {
        case RemoteResult::Ok:
            return ok;
        case RemoteResult::Invalid:
            return fault(method + ": value out of range");
        case RemoteResult::Rejected:
            return fault(method + ": refused by the panel (locked, busy or transmitting)");
        case RemoteResult::Failed:
            return fault(method + ": the radio did not take it");
        case RemoteResult::NotAvailable:
            return fault(method + ": not available");
    }
    return fault(method + ": failed");
}

// The one parameter of the type the method casts to, as flrig's server insists.
const XmlRpcParam* param(const Params& p, XmlRpcParam::Type type) {
    if (p.empty() || p[0].type != type) return nullptr;
    return &p[0];
}
std::optional<double> doubleParam(const Params& p) {
    const XmlRpcParam* x = param(p, XmlRpcParam::Type::Double);
    if (!x) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(x->text.c_str(), &end);
    if (x->text.empty() || *end != 0 || !std::isfinite(v)) return std::nullopt;
    return v;
}
std::optional<int> intParam(const Params& p) {
    const XmlRpcParam* x = param(p, XmlRpcParam::Type::Int);
    if (!x) return std::nullopt;
    const std::string& t = x->text;
    int v = 0;
    const char* begin = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    const auto [e, ec] = std::from_chars(begin, t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || e != t.data() + t.size()) return std::nullopt;
    return v;
}
const std::string* stringParam(const Params& p) {
    const XmlRpcParam* x = param(p, XmlRpcParam::Type::String);
    return x ? &x->text : nullptr;
}

std::string hertz(double hz) {
    return std::to_string(static_cast<long long>(std::llround(hz)));
}

// The filters the current mode may use, narrowest last, as rig control offers them.
std::vector<int> filtersOf(int mode, int bpf) {
    if (mode == AM) return {kAmFilter};
    if (mode == FM) return {kFmFilter};
    if ((mode == USB || mode == LSB) && isDataFilter(bpf)) return {kDatHiFilter, kDatMedFilter};
    std::vector<int> f;
    for (int i = 1; i <= kNarrowestFilter; ++i) f.push_back(i);
    return f;
}

RigMode currentMode(const RemotePanel& panel) {
    const int mode = panel.mode();
    return {mode, (mode == USB || mode == LSB) && isDataFilter(panel.filter())};
}

// The S-meter as flrig's 0 to 100 scale: S9 at 54 (Hamlib takes 54 off for dB over S9).
int smeter(const RemotePanel& panel) {
    return std::clamp(panel.strength() + 54, 0, 100);
}

// VSWR as a ratio, at least 1, and as Hamlib's flrig meter table of 0 to 100.
double vswr(const RemotePanel& panel) {
    const double s = panel.swr();
    return std::isfinite(s) && s > 1.0 ? s : 1.0;
}
int swrMeter(double swr) {
    static constexpr std::pair<double, double> kTable[] = {{1.0, 0},  {1.5, 10.5}, {2.0, 23},
                                                           {2.5, 35}, {3.0, 48},   {10.0, 100}};
    if (swr >= 10.0) return 100;
    for (std::size_t i = 0; i + 1 < std::size(kTable); ++i) {
        const auto [s0, m0] = kTable[i];
        const auto [s1, m1] = kTable[i + 1];
        if (swr <= s1) return static_cast<int>(std::lround(m0 + (swr - s0) / (s1 - s0) * (m1 - m0)));
    }
    return 100;
}

std::string oneDecimal(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", v);
    return t;
}

constexpr int kLowestWatts = 1, kHighestWatts = 100;

using Method = std::function<Answer(bool& b, const Params& p, RemotePanel& panel, const std::string& name)>;

Answer frequencyOf(bool b, RemotePanel& panel) {
    return text(hertz(panel.frequency(b)));
}
Answer setFrequency(bool b, const Params& p, RemotePanel& panel, const std::string& name,
                    Answer ok = none()) {
    const auto hz = doubleParam(p);
    if (!hz) return fault("type error");
    return outcome(panel.setFrequency(b, std::round(*hz)), name, ok);
}
Answer modeName(RemotePanel& panel) {
    return text(flrigModeName(panel.mode(), panel.filter()));
}
Answer setMode(const Params& p, RemotePanel& panel, const std::string& name) {
    const std::string* m = stringParam(p);
    if (!m) return fault("type error");
    const auto mode = modeFromName(*m);
    if (!mode) return fault(name + ": no such mode: " + *m);
    return outcome(panel.setMode(*mode, 0), name, integer(1));
}
Answer bandwidth(RemotePanel& panel) {
    return value(XmlRpcValue::array(
        {XmlRpcValue::string(std::to_string(rigPassband(panel.filter()))), XmlRpcValue::string("")}));
}

const std::map<std::string, Method>& table() {
    static const std::map<std::string, Method> t = {
        {"main.get_version", [](bool&, const Params&, RemotePanel&, const std::string&) { return text("2.0.0"); }},
        {"rig.get_xcvr", [](bool&, const Params&, RemotePanel&, const std::string&) { return text("zt640"); }},
        {"rig.get_info",
         [](bool& b, const Params&, RemotePanel& panel, const std::string&) {
             return text("R:zt640\nT:" + std::string(panel.ptt() ? "X" : "R") + "\nFA:" + hertz(panel.frequency(b)) +
                         "\nM:" + flrigModeName(panel.mode(), panel.filter()) +
                         "\nL:0\nU:" + std::to_string(rigPassband(panel.filter())));
         }},
        {"rig.get_pwrmeter_scale",
         [](bool&, const Params&, RemotePanel&, const std::string&) { return integer(1); }},
        {"rig.get_maxpwr",
         [](bool&, const Params&, RemotePanel&, const std::string&) { return integer(kHighestWatts); }},
        // Frequencies: A receives, B transmits in a split; "current" is the client's own.
        {"rig.get_vfoA", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return frequencyOf(false, panel); }},
        {"rig.get_vfoB", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return frequencyOf(true, panel); }},
        {"rig.get_vfo", [](bool& b, const Params&, RemotePanel& panel, const std::string&) { return frequencyOf(b, panel); }},
        {"rig.set_vfoA", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(false, p, panel, n); }},
        {"rig.set_vfoB", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(true, p, panel, n); }},
        {"rig.set_verify_vfoA", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(false, p, panel, n); }},
        {"rig.set_verify_vfoB", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(true, p, panel, n); }},
        {"rig.set_vfo", [](bool& b, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(b, p, panel, n); }},
        {"main.set_frequency", [](bool& b, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(b, p, panel, n); }},
        {"rig.set_frequency",
         [](bool& b, const Params& p, RemotePanel& panel, const std::string& n) { return setFrequency(b, p, panel, n, integer(1)); }},
        {"rig.get_AB", [](bool& b, const Params&, RemotePanel&, const std::string&) { return text(b ? "B" : "A"); }},
        {"rig.set_AB",
         [](bool& b, const Params& p, RemotePanel&, const std::string& n) {
             const std::string* v = stringParam(p);
             if (!v) return fault("type error");
             if (*v != "A" && *v != "B") return fault(n + ": A or B");
             b = *v == "B";
             return none();
         }},
        {"rig.get_split",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) { return integer(panel.split() ? 1 : 0); }},
        {"rig.set_split",
         [](bool&, const Params& p, RemotePanel& panel, const std::string& n) {
             const auto on = intParam(p);
             if (!on) return fault("type error");
             return outcome(panel.setSplit(*on != 0), n);
         }},
        // One mode for receive and transmit.
        {"rig.get_mode", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return modeName(panel); }},
        {"rig.get_modeA", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return modeName(panel); }},
        {"rig.get_modeB", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return modeName(panel); }},
        {"rig.set_mode", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setMode(p, panel, n); }},
        {"rig.set_modeA", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setMode(p, panel, n); }},
        {"rig.set_modeB", [](bool&, const Params& p, RemotePanel& panel, const std::string& n) { return setMode(p, panel, n); }},
        {"rig.get_modes",
         [](bool&, const Params&, RemotePanel&, const std::string&) {
             std::vector<XmlRpcValue> names;
             for (const FlrigMode& m : kModes) names.push_back(XmlRpcValue::string(m.name));
             return value(XmlRpcValue::array(std::move(names)));
         }},
        {"rig.get_sideband",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) { return text(panel.mode() == LSB ? "L" : "U"); }},
        // Bandwidths: the filter in use, and the filters of the mode (fldigi sets one by its index).
        {"rig.get_bw", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return bandwidth(panel); }},
        {"rig.get_bwA", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return bandwidth(panel); }},
        {"rig.get_bwB", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return bandwidth(panel); }},
        {"rig.get_bws",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) {
             std::vector<XmlRpcValue> row{XmlRpcValue::string("Bandwidth")};
             for (const int f : filtersOf(panel.mode(), panel.filter()))
                 row.push_back(XmlRpcValue::string(std::to_string(rigPassband(f))));
             return value(XmlRpcValue::array({XmlRpcValue::array(std::move(row))}));
         }},
        {"rig.set_bw",
         [](bool&, const Params& p, RemotePanel& panel, const std::string& n) {
             const auto index = intParam(p);
             if (!index) return fault("type error");
             const std::vector<int> filters = filtersOf(panel.mode(), panel.filter());
             if (*index < 0 || *index >= static_cast<int>(filters.size())) return fault(n + ": no such bandwidth");
             return outcome(panel.setMode(currentMode(panel), rigPassband(filters[*index])), n, integer(1));
         }},
        {"rig.set_bandwidth",
         [](bool&, const Params& p, RemotePanel& panel, const std::string& n) {
             const auto hz = intParam(p);
             if (!hz) return fault("type error");
             if (*hz <= 0) return fault(n + ": value out of range");
             return outcome(panel.setMode(currentMode(panel), *hz), n, integer(1));
         }},
        // Push-to-talk: one transmitter for every program.
        {"rig.get_ptt", [](bool&, const Params&, RemotePanel& panel, const std::string&) { return integer(panel.ptt() ? 1 : 0); }},
        {"rig.set_ptt",
         [](bool&, const Params& p, RemotePanel& panel, const std::string& n) {
             const auto on = intParam(p);
             if (!on) return fault("type error");
             return outcome(panel.setPtt(*on != 0), n);
         }},
        {"rig.set_ptt_fast",
         [](bool&, const Params& p, RemotePanel& panel, const std::string& n) {
             const auto on = intParam(p);
             if (!on) return fault("type error");
             return outcome(panel.setPtt(*on != 0), n);
         }},
        // Meters and power.
        {"rig.get_smeter",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) { return text(std::to_string(smeter(panel))); }},
        {"rig.get_DBM",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) {
             return text(std::to_string(panel.strength() - 73));  // Hamlib adds 73 for dB over S9
         }},
        {"rig.get_pwrmeter",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) {
             return text(std::to_string(std::lround(panel.powerMeter() * kHighestWatts)));
         }},
        {"rig.get_SWR",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) { return text(oneDecimal(vswr(panel))); }},
        {"rig.get_swrmeter",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) {
             return text(std::to_string(swrMeter(vswr(panel))));
         }},
        {"rig.get_power",
         [](bool&, const Params&, RemotePanel& panel, const std::string&) {
             return integer(static_cast<int>(std::lround(kLowestWatts + panel.power() * (kHighestWatts - kLowestWatts))));
         }},
        {"rig.set_power",
         [](bool&, const Params& p, RemotePanel& panel, const std::string& n) {
             const auto watts = intParam(p);
             if (!watts) return fault("type error");
             if (*watts < kLowestWatts || *watts > kHighestWatts) return fault(n + ": value out of range");
             return outcome(panel.setPower(static_cast<double>(*watts - kLowestWatts) / (kHighestWatts - kLowestWatts)), n);
         }},
        // The panel's notch is a slide bar, not an audio frequency fldigi could place: none.
        {"rig.get_notch", [](bool&, const Params&, RemotePanel&, const std::string&) { return integer(0); }},
    };
    return t;
}
}  // namespace

std::string flrigModeName(int mode, int bpf) {
    const bool data = (mode == USB || mode == LSB) && isDataFilter(bpf);
    for (const FlrigMode& m : kModes)
        if (m.mode.mode == mode && m.mode.data == data) return m.name;
    return "USB";
}

std::vector<std::string> FlrigSession::methods() {
    std::vector<std::string> names{"system.listMethods"};
    for (const auto& [name, method] : table()) names.push_back(name);
    return names;
}

FlrigSession::Answer FlrigSession::call(const XmlRpcCall& c, RemotePanel& panel) {
    if (c.method == "system.listMethods") {
        std::vector<XmlRpcValue> names;
        for (const std::string& n : methods()) names.push_back(XmlRpcValue::string(n));
        return value(XmlRpcValue::array(std::move(names)));
    }
    const auto it = table().find(c.method);
    // flrig's own words: Hamlib's backend reads "unknown" as a method it cannot use.
    if (it == table().end()) return fault(c.method + ": unknown method name");
    return it->second(b_, c.params, panel, c.method);
}

std::string FlrigSession::handle(const QByteArray& request, RemotePanel& panel) {
    std::string why;
    const auto c = parseXmlRpcCall(request, why);
    if (!c) {
        quit_ = true;  // nothing more on a connection that sent this
        return xmlRpcFault(why);
    }
    quit_ = c->close;
    const Answer a = call(*c, panel);
    return a.fault.empty() ? xmlRpcResponse(a.value) : xmlRpcFault(a.fault);
}
