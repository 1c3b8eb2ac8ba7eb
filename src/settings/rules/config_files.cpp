#include "settings/rules/config_files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

namespace {

// ---------------------------------------------------------------------------------------------
// Field kinds and the two directions of the codec

// int: 16-bit signed; long: 32-bit signed; float: IEEE single; text: fixed width, NUL-terminated.
// All little-endian.
enum class Kind { Int, Long, Float, Text };

constexpr std::size_t widthOf(Kind k) {
    return k == Kind::Int ? 2 : 4;
}

// Reads fields in order until one does not fit; that one and every later one keep their values.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : in(bytes) {}

    void value(Kind k, int& v) {
        const std::uint8_t* p = take(widthOf(k));
        if (!p) return;
        if (k == Kind::Int)
            v = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
        else
            v = static_cast<std::int32_t>(u32(p));
    }
    void value(Kind, float& v) {
        if (const std::uint8_t* p = take(4)) v = std::bit_cast<float>(u32(p));
    }
    template <std::size_t N>
    void value(Kind, char (&text)[N]) {
        const std::uint8_t* p = take(N);
        if (!p) return;
        std::memcpy(text, p, N);
        // A text that fills its field has no terminator; every reader of it expects one.
        if (!std::memchr(text, '\0', N)) text[N - 1] = '\0';
    }

private:
    static std::uint32_t u32(const std::uint8_t* p) {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    const std::uint8_t* take(std::size_t n) {
        if (ended || in.size() - pos < n) {
            ended = true;
            return nullptr;
        }
        const std::uint8_t* p = in.data() + pos;
        pos += n;
        return p;
    }

    std::span<const std::uint8_t> in;
    std::size_t pos = 0;
    bool ended = false;
};

class Writer {
public:
    explicit Writer(std::size_t size) { out.reserve(size); }

    void value(Kind k, const int& v) {
        const auto u = static_cast<std::uint32_t>(v);
        out.push_back(static_cast<std::uint8_t>(u));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
        if (k == Kind::Int) return;
        out.push_back(static_cast<std::uint8_t>(u >> 16));
        out.push_back(static_cast<std::uint8_t>(u >> 24));
    }
    void value(Kind, const float& v) { value(Kind::Long, static_cast<int>(std::bit_cast<std::uint32_t>(v))); }
    template <std::size_t N>
    void value(Kind, const char (&text)[N]) {
        out.insert(out.end(), text, text + N);
    }

    std::vector<std::uint8_t> bytes() && { return std::move(out); }

private:
    std::vector<std::uint8_t> out;
};

static_assert(sizeof(i32) == sizeof(int), "a long is held in an int-sized member");

// ---------------------------------------------------------------------------------------------
// "./ZT640.CFG": one field table, in file order (not the column order of the snapshots).

using MainPlace = std::variant<int RadioState::*, float RadioState::*, char (RadioState::*)[12],
                               int AppGlobals::*, char (AppGlobals::*)[16]>;

struct MainField {
    Kind kind;
    MainPlace place;
};

constexpr MainField Int(int RadioState::*m) {
    return {Kind::Int, m};
}
constexpr MainField Int(int AppGlobals::*m) {
    return {Kind::Int, m};
}
constexpr MainField Long(int RadioState::*m) {
    return {Kind::Long, m};
}
constexpr MainField Long(int AppGlobals::*m) {
    return {Kind::Long, m};
}
constexpr MainField Float(float RadioState::*m) {
    return {Kind::Float, m};
}
constexpr MainField Text(char (RadioState::*m)[12]) {
    return {Kind::Text, m};
}
constexpr MainField Text(char (AppGlobals::*m)[16]) {
    return {Kind::Text, m};
}

using S = RadioState;
using G = AppGlobals;

// clang-format off
const MainField kMainFields[] = {  // on the right: the offset of the line's first field
    Long(&S::freq_a),          Long(&S::freq_b),          Long(&G::trans_offset),     // 0
    Int(&G::trans_on_off),     Int(&S::mode),             Int(&S::vfo),               // 12
    Int(&S::ifshift),          Int(&S::notch),            Int(&S::notch_width),       // 18
    Int(&S::auto_notch),       Int(&S::auto_notch_depth), Int(&S::bpf),               // 24
    Int(&S::agc),              Int(&S::agc_action),       Int(&S::att),               // 30
    Int(&S::pwr_out),          Int(&S::mic),              Int(&S::cw_gain),           // 36
    Int(&S::volume),           Int(&S::vox),              Int(&S::vox_on_off),        // 42
    Int(&S::antivox),          Int(&S::vox_dly),          Int(&S::cw_key_qsk),        // 48
    Int(&S::cw_key_spd),       Int(&S::cw_key_dyn),       Int(&S::cw_key_wt),         // 54
    Int(&S::cw_key_sdtn),      Int(&S::cw_key_mode),      Int(&S::squelch),           // 60
    Int(&S::squelch_level),    Int(&S::squelch_hold),     Int(&S::amp),               // 66
    Int(&S::spec_proc),        Int(&S::spec_comp),        Int(&S::spec_mon),          // 72
    Int(&S::spec_mon_sdtn),    Int(&S::ant_tun),          Int(&S::cw_off),            // 78
    Int(&S::cw_fil),           Int(&S::tx_eq),            Int(&S::pre_amp),           // 84
    Int(&S::noise_red),        Int(&S::nrl),              Int(&S::rit),               // 90
    Int(&S::ctcss_tone),       Int(&S::tx_bw),            Long(&S::scan_a),           // 96
    Long(&S::scan_b),          Long(&S::scan_step),       Float(&S::dwell),           // 104
    Long(&G::bs_freq_span),    Int(&G::bs_res_band),      Int(&G::bs_sweep_type),     // 116
    Int(&S::logi),             Int(&S::demo),             Int(&G::win_os),            // 124
    Int(&S::com_port),         Int(&S::com_port_type),    Int(&S::knob_port),         // 130
    Int(&S::knob_port_type),   Int(&G::lpt_port),         Int(&S::utc_hr),            // 136
    Int(&S::utc_min),          Int(&S::utc_flag),         Int(&S::meter_rx),          // 142
    Int(&S::meter_tx),         Int(&S::disp_temp),        Int(&S::caps_lock_tune),    // 148
    Int(&S::tune_color),       Int(&S::key_legend),       Text(&S::call_sign),        // 154
    Int(&S::attr_x),           Int(&S::attr_y),           Int(&S::attr_w),            // 170
    Int(&S::attr_h),           Int(&G::log_win_x),        Int(&G::log_win_y),         // 176
    Int(&G::smith_win_x),      Int(&G::smith_win_y),      Int(&G::sweep_win_x),       // 182
    Int(&G::sweep_win_y),      Int(&G::uguide_win_x),     Int(&G::uguide_win_y),      // 188
    Int(&G::cw_win_x),         Int(&G::cw_win_y),         Int(&G::cwbuf_win_x),       // 194
    Int(&G::cwbuf_win_y),      Int(&G::send_mode),        Int(&G::logABC_select),     // 200
    Text(&G::logA),            Text(&G::logB),            Text(&G::logC),             // 206
};
// clang-format on

template <class T, class State, class Globals>
auto& member(T RadioState::*m, State& s, Globals&) {
    return s.*m;
}
template <class T, class State, class Globals>
auto& member(T AppGlobals::*m, State&, Globals& g) {
    return g.*m;
}

// State and Globals are const when writing.
template <class Io, class State, class Globals>
void walkMain(Io& io, State& s, Globals& g) {
    for (const MainField& f : kMainFields)
        std::visit([&](auto m) { io.value(f.kind, member(m, s, g)); }, f.place);
}

// ---------------------------------------------------------------------------------------------
// Records of "./ZTMEM.CFG" and "./ZTRAM.CFG": one field table per record type.

template <class R>
struct RecordField {
    Kind kind;
    std::variant<int R::*, float R::*> place;
};

const RecordField<BANDS> kBandFields[] = {
    {Kind::Long, &BANDS::freq_a}, {Kind::Long, &BANDS::freq_b}, {Kind::Int, &BANDS::mode}};
const RecordField<CHAN> kChanFields[] = {{Kind::Int, &CHAN::lockout}, {Kind::Long, &CHAN::freq_a},
                                         {Kind::Long, &CHAN::freq_b}, {Kind::Int, &CHAN::mode},
                                         {Kind::Int, &CHAN::agc},     {Kind::Int, &CHAN::bpf}};
const RecordField<ANT_PORT> kAntPortFields[] = {
    {Kind::Long, &ANT_PORT::lower}, {Kind::Long, &ANT_PORT::upper}, {Kind::Int, &ANT_PORT::port}};
const RecordField<ANT_IMP> kAntImpFields[] = {{Kind::Int, &ANT_IMP::port},
                                              {Kind::Long, &ANT_IMP::freq},
                                              {Kind::Float, &ANT_IMP::rho},
                                              {Kind::Float, &ANT_IMP::phase}};

template <class Io, class R, std::size_t N>
void walkRecord(Io& io, R& r, const RecordField<std::remove_const_t<R>> (&fields)[N]) {
    for (const auto& f : fields) std::visit([&](auto m) { io.value(f.kind, r.*m); }, f.place);
}

// Five blocks: bands, channels, CW buffers, function-key memories {fdata[i][0], fdata[i][1],
// data[i][0..41]} for rows 0 to 15, antenna ports.
template <class Io, class State>
void walkMemory(Io& io, State& s) {
    for (auto& b : s.bands) walkRecord(io, b, kBandFields);
    for (auto& c : s.chan) walkRecord(io, c, kChanFields);
    for (auto& t : s.cw_buf) io.value(Kind::Text, t);
    for (int i = 0; i < kStoredFunctionKeys; ++i) {
        io.value(Kind::Long, s.fdata[i][0]);
        io.value(Kind::Long, s.fdata[i][1]);
        for (auto& v : s.data[i]) io.value(Kind::Int, v);
    }
    for (auto& p : s.ant_port) walkRecord(io, p, kAntPortFields);
}

template <class Io, class State, class Globals>
void walkRam(Io& io, State& s, Globals& g) {
    io.value(Kind::Long, s.ref_cal_freq);
    for (auto& r : g.ant_imp) walkRecord(io, r, kAntImpFields);
}

// ---------------------------------------------------------------------------------------------
// Mends. The files are trusted as stored, except where a value would later index a table, divide
// or size something; those are brought into range here:
//   mode         outside 1..5                    -> 4 (USB)   setting, function keys, channels, bands
//   bpf          outside 1..13                   -> 3         setting, function keys, channels
//   cw_off       not 300..800 in steps of 100    -> 800       setting, function keys
//   ctcss_tone   outside 0..41                   -> 0         setting, function keys
//   meter_rx     outside 1..3                    -> 1
//   disp_temp    outside 0..2                    -> 2
//   tune_color   outside 1..3                    -> 3
//   send_mode    outside 1..3                    -> 2
//   logABC_select outside 1..3                   -> 1
//   bs_res_band  0 or negative                   -> 1000
//   bs_freq_span / bs_res_band outside 1..5000   -> 100000 / 1000 (the sweep buffer holds 5004
//                points; a zero step count divides the sweep window's width)
//   texts (call_sign, logA/B/C, cw_buf) without a NUL -> NUL at their last byte (in Reader)

void mendRange(int& v, int lo, int hi, int factory) {
    if (v < lo || v > hi) v = factory;
}

void mendMode(int& mode) {
    mendRange(mode, AM, LSB, USB);
}
void mendBpf(int& bpf) {
    mendRange(bpf, 1, 13, 3);
}

void mendSweep(AppGlobals& g) {
    if (g.bs_res_band <= 0) g.bs_res_band = 1000;
    const i32 steps = g.bs_freq_span / g.bs_res_band;
    if (steps < 1 || steps > 5000) {
        g.bs_freq_span = 100000;
        g.bs_res_band = 1000;
    }
}

void mendRow(int (&row)[kSettingColumns]) {
    RadioSetting s;
    for (int c = 0; c < kSettingColumns; ++c) s.*kColumns[c] = row[c];
    mendSetting(s);
    for (int c = 0; c < kSettingColumns; ++c) row[c] = s.*kColumns[c];
}

template <std::size_t N>
void setText(char (&t)[N], const char* text) {
    std::memset(t, 0, N);
    std::memcpy(t, text, std::min(std::strlen(text), N - 1));
}

}  // namespace

void mendSetting(RadioSetting& s) {
    mendMode(s.mode);
    mendBpf(s.bpf);
    if (s.cw_off < 300 || s.cw_off > 800 || s.cw_off % 100 != 0) s.cw_off = 800;
    mendRange(s.ctcss_tone, 0, 41, 0);
}

std::vector<std::uint8_t> encodeMainConfig(const RadioState& s, const AppGlobals& g) {
    Writer w(kMainConfigSize);
    walkMain(w, s, g);
    return std::move(w).bytes();
}

void decodeMainConfig(std::span<const std::uint8_t> bytes, RadioState& s, AppGlobals& g) {
    Reader r(bytes);
    walkMain(r, s, g);
    mendSetting(s);
    mendRange(s.meter_rx, rx_meter::SUnits, rx_meter::Dbm, rx_meter::SUnits);
    mendRange(s.disp_temp, 0, 2, 2);
    mendRange(s.tune_color, 1, 3, 3);
    mendRange(g.send_mode, 1, 3, 2);
    mendRange(g.logABC_select, 1, 3, 1);
    mendSweep(g);
}

std::vector<std::uint8_t> encodeMemoryConfig(const RadioState& s) {
    Writer w(kMemoryConfigSize);
    walkMemory(w, s);
    return std::move(w).bytes();
}

void decodeMemoryConfig(std::span<const std::uint8_t> bytes, RadioState& s) {
    Reader r(bytes);
    walkMemory(r, s);
    for (auto& b : s.bands) mendMode(b.mode);
    for (auto& c : s.chan) {
        mendMode(c.mode);
        mendBpf(c.bpf);
    }
    for (int i = 0; i < kStoredFunctionKeys; ++i) mendRow(s.data[i]);
}

std::vector<std::uint8_t> encodeRamConfig(const RadioState& s, const AppGlobals& g) {
    Writer w(kRamConfigSize);
    walkRam(w, s, g);
    return std::move(w).bytes();
}

void decodeRamConfig(std::span<const std::uint8_t> bytes, RadioState& s, AppGlobals& g) {
    Reader r(bytes);
    walkRam(r, s, g);
}

void mainConfigFactory(RadioState& s, AppGlobals& g) {
    s.logi = 0;
    s.demo = 0;
    g.win_os = 2;
    s.com_port = 0;
    s.com_port_type = 1;
    s.knob_port = 0;
    s.knob_port_type = 1;
    g.lpt_port = 1;
    s.squelch_hold = 1;

    s.scan_a = 14200000;
    s.scan_b = 14230000;
    s.scan_step = 1000;
    s.dwell = 1.0f;
    g.bs_freq_span = 100000;
    g.bs_res_band = 1000;
    g.bs_sweep_type = 1;

    s.utc_hr = s.utc_min = s.utc_flag = 0;
    s.meter_rx = rx_meter::SUnits;
    s.meter_tx = tx_meter::FwdPower | tx_meter::RefPower;
    s.disp_temp = 2;
    s.caps_lock_tune = 0;
    s.tune_color = 3;
    s.key_legend = 1;
    setText(s.call_sign, "CALLSIGN");

    s.attr_x = 5;
    s.attr_y = 35;
    s.attr_w = 635;
    s.attr_h = 410;
    for (int* x :
         {&g.log_win_x, &g.smith_win_x, &g.sweep_win_x, &g.uguide_win_x, &g.cw_win_x, &g.cwbuf_win_x})
        *x = 150;
    for (int* y :
         {&g.log_win_y, &g.smith_win_y, &g.sweep_win_y, &g.uguide_win_y, &g.cw_win_y, &g.cwbuf_win_y})
        *y = 90;

    g.send_mode = 2;
    g.logABC_select = 1;
    setText(g.logA, "");
    setText(g.logB, "");
    setText(g.logC, "");
}

void memoryConfigFactory(RadioState& s) {
    for (int k = 0; k < kBands; ++k) {
        const i32 f = k == 0 ? 1600000 : k * 3000000;
        s.bands[k] = {f, f, USB};
    }
    for (CHAN& c : s.chan) c = {0, 30000, 30000, USB, 249, 3};
    for (auto& t : s.cw_buf) std::memset(t, 0, sizeof t);
    const i32 lower[kAntPorts] = {1600000,  3000000,  6000000,  9000000,  12000000,
                                  15000000, 18000000, 21000000, 24000000, 29000000};
    const i32 upper[kAntPorts] = {2999999,  5999999,  8999999,  11999999, 14999999,
                                  17999999, 20999999, 23999999, 28999999, 30000000};
    for (int i = 0; i < kAntPorts; ++i) s.ant_port[i] = {lower[i], upper[i], 1};
}

void ramConfigFactory(RadioState& s, AppGlobals& g) {
    s.ref_cal_freq = 10000000;
    for (ANT_IMP& r : g.ant_imp) r = {1, 0, 0.0f, 0.0f};
}
