// The three configuration files: any bytes decode, and every field the decoder mends ends in range.
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "settings/rules/config_files.h"

namespace {

bool modeOk(int m) {
    return m >= AM && m <= LSB;
}
bool bpfOk(int b) {
    return b >= 1 && b <= 13;
}
bool settingOk(const RadioSetting& s) {
    return modeOk(s.mode) && bpfOk(s.bpf) && s.cw_off >= 300 && s.cw_off <= 800 && s.cw_off % 100 == 0 &&
           s.ctcss_tone >= 0 && s.ctcss_tone <= 41;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the file, the rest is its content (short files included).
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    static RadioState s;
    static AppGlobals g;
    s = RadioState{};
    g = AppGlobals{};
    switch (data[0] % 3) {
        case 0:
            decodeMainConfig(bytes, s, g);
            FUZZ_CHECK(settingOk(s));
            FUZZ_CHECK(s.meter_rx >= 1 && s.meter_rx <= 3);
            FUZZ_CHECK(s.disp_temp >= 0 && s.disp_temp <= 2);
            FUZZ_CHECK(s.tune_color >= 1 && s.tune_color <= 3);
            FUZZ_CHECK(g.send_mode >= 1 && g.send_mode <= 3);
            FUZZ_CHECK(g.logABC_select >= 1 && g.logABC_select <= 3);
            FUZZ_CHECK(g.bs_res_band > 0);
            FUZZ_CHECK(g.bs_freq_span / g.bs_res_band >= 1 && g.bs_freq_span / g.bs_res_band <= 5000);
            break;
        case 1:
            decodeMemoryConfig(bytes, s);
            for (const auto& b : s.bands) FUZZ_CHECK(modeOk(b.mode));
            for (const auto& c : s.chan) FUZZ_CHECK(modeOk(c.mode) && bpfOk(c.bpf));
            break;
        default:
            decodeRamConfig(bytes, s, g);
            break;
    }
    return 0;
}
