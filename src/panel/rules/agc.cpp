#include "panel/rules/agc.h"

#include <cmath>

float ConvertAGC(int val) {
    return static_cast<float>(-1.0 / (std::log((val + 32512) / 32768.0) * 31250.0));
}
