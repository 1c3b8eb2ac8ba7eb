#include "functions/rules/setting_zero.h"

#include "radio/rules/setting_values.h"

std::optional<ZeroSetting> zeroSetting(int id, int noise_red) {
    switch (id) {
        case 2:
            return ZeroSetting{&RadioSetting::ifshift, 128, offset128(128), false};
        case 3:
            return ZeroSetting{&RadioSetting::notch, 0, 0, false};
        // The slowest AGC; with noise reduction on the radio is sent the faster equivalent.
        case 12:
            return ZeroSetting{&RadioSetting::agc, 249, agcSent(249, noise_red), false};
        case 22:
            return ZeroSetting{&RadioSetting::tx_eq, 128, offset128(128), false};
        case 28:
            return ZeroSetting{&RadioSetting::squelch_level, 127, 127, false};
        case 32:
            return ZeroSetting{&RadioSetting::rit, 0, 0, true};
        default:
            return std::nullopt;
    }
}
