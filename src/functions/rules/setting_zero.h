#pragma once
// The neutral value of each slide-bar parameter that can be zeroed: what the radio is sent
// and what the setting then holds. Pure.
#include <optional>

#include "core/rules/radio_types.h"

struct ZeroSetting {
    int RadioSetting::*member;
    int stored;
    int sent;  // the value handed to the sender; for the RIT, the offset
    bool rit;  // sent through the RIT sender rather than as one letter
};

// Nothing for an id without a neutral value.
std::optional<ZeroSetting> zeroSetting(int id, int noise_red);
