#include "functions/rules/rit_scale.h"

#include <algorithm>

int calcRit(int pos) {
    pos = std::clamp(pos, kRitPosMin, kRitPosMax);
    if (pos <= 136) return (pos - 45) * 100 - 9900;   // 100 Hz steps: -9900 .. -800
    if (pos <= 142) return (pos - 136) * 50 - 800;    // 50 Hz: -750 .. -500
    if (pos <= 192) return (pos - 142) * 10 - 500;    // 10 Hz: -490 .. 0
    if (pos <= 242) return 500 - (242 - pos) * 10;    // 10 Hz: 10 .. 500
    if (pos <= 248) return 800 - (248 - pos) * 50;    // 50 Hz: 550 .. 800
    if (pos <= 339) return 9900 - (339 - pos) * 100;  // 100 Hz: 900 .. 9900
    return 9900;
}

int calcRitPot(int rit) {
    rit = std::clamp(rit, -kRitMax, kRitMax);
    if (rit <= -800) return (rit + 9900) / 100 + 45;
    if (rit <= -500) return (rit + 800) / 50 + 136;
    if (rit <= 0) return (rit + 500) / 10 + 142;
    if (rit <= 500) return rit / 10 + 192;
    if (rit <= 800) return (rit - 500) / 50 + 242;
    return (rit - 800) / 100 + 248;
}
