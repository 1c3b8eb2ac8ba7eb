#pragma once
// The values some letters carry, derived from the setting rather than sent as stored.
#include "core/rules/radio_types.h"

// 'I' and 'E': 128 is the centre; the radio takes the offset as a two's-complement byte.
inline int offset128(int v) {
    return v - 128;
}
// 'A': noise reduction needs a faster AGC, but never below 2.
inline int agcSent(int agc, int noise_red) {
    return noise_red == 1 ? (agc - 16 < 2 ? 2 : agc - 16) : agc;
}
// 'm' and 's': CW has a gain and sidetone of its own.
inline int micSent(const RadioSetting& s) {
    return s.mode == CW ? s.cw_gain : s.mic;
}
inline int sidetoneSent(const RadioSetting& s) {
    return s.mode == CW ? s.cw_key_sdtn : s.spec_mon_sdtn;
}
// 'X': VOX off is sent as gain 0.
inline int voxSent(const RadioSetting& s) {
    return s.vox_on_off == 1 ? s.vox : 0;
}
// 'o': with noise reduction off and the automatic notch on, the level is the notch depth.
inline int nrlSent(const RadioSetting& s) {
    return s.noise_red == 0 && s.auto_notch == 1 ? s.auto_notch_depth : s.nrl;
}
