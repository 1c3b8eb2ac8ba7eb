#pragma once
// The RIT slide bar's scale: fine steps near zero, coarse ones far out. Positions are the
// knob centre's x on a general bar, 45 to 340; offsets are hertz, -9900 to +9900.
#include "radio/radio_description.h"

constexpr int kRitPosMin = 45;
constexpr int kRitPosMax = 340;
constexpr int kRitMax = kRitLimitHz;

// The offset for a bar position; a position outside 45..340 counts as the nearer end.
int calcRit(int pos);

// The bar position for an offset; an offset beyond +-9900 (only a damaged settings file
// holds one) counts as the nearer end.
int calcRitPot(int rit);
