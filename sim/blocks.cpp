#include "sim/blocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/tuning_word.h"

namespace zt640sim {

namespace {

constexpr double kTwoPi = 6.2831853;

// Record kinds in b0 bits 7-6.
constexpr int kDirectA = 0, kTunerA = 1, kTunerB = 2, kDirectB = 3;

void appendSum(std::vector<std::uint8_t>& out, std::size_t first) {
    unsigned sum = 0;
    for (std::size_t i = first; i < out.size(); ++i) sum += out[i];
    sum &= 0xFFFF;
    out.push_back(static_cast<std::uint8_t>(sum >> 8));
    out.push_back(static_cast<std::uint8_t>(sum & 0xFF));
}

ImpedanceRecord withCode(int kind, int code, std::uint8_t b2, std::uint8_t b3) {
    code &= 0x3FFF;
    return {static_cast<std::uint8_t>((kind << 6) | (code >> 8)), static_cast<std::uint8_t>(code & 0xFF), b2,
            b3};
}

// The antenna's reflection as the tuner settings reveal it: the network that matches it,
// seen from the antenna side.
Reflection tunerReflection(double hz, bool shunt, int c, int l) {
    double farads = 20e-12 * c;
    if (farads == 0.0) farads = 1e-12;
    double xc = 1.0 / (kTwoPi * hz * farads) / 50.0;
    if (xc > 1000.0) xc = 1000.0;
    const double xl = kTwoPi * hz * 78e-9 * l / 50.0;
    double r, x;
    if (shunt) {
        r = xc * xc / (xc * xc + 1.0);
        x = xc / (xc * xc + 1.0) - xl;
    } else {
        const double d = (xl - xc) * (xl - xc) + 1.0;
        r = xc * xc / d;
        x = xc * ((xl - xc) * xl + 1.0) / d;
    }
    const double den = (r + 1.0) * (r + 1.0) + x * x;
    return {(r * r + x * x - 1.0) / den, 2.0 * x / den};
}

}  // namespace

std::vector<std::uint8_t> identificationBlock(const Identification& id) {
    std::vector<std::uint8_t> out{kBlockStart,
                                  static_cast<std::uint8_t>(id.serial >> 24),
                                  static_cast<std::uint8_t>(id.serial >> 16),
                                  static_cast<std::uint8_t>(id.serial >> 8),
                                  static_cast<std::uint8_t>(id.serial),
                                  static_cast<std::uint8_t>(id.hardwareLetter),
                                  id.hardwareNumber,
                                  id.firmwareMajor,
                                  id.firmwareMinor};
    appendSum(out, 1);
    return out;
}

std::vector<std::uint8_t> impedanceBlock(const ImpedanceTable& records) {
    std::vector<std::uint8_t> out{kBlockStart};
    for (const ImpedanceRecord& r : records) out.insert(out.end(), r.begin(), r.end());
    appendSum(out, 1);
    return out;
}

int frequencyCode(double hz) {
    return static_cast<int>((tuningWord(hz) >> 16) & 0x3FFF);
}

long frequencyOfCode(int code) {
    return static_cast<long>(code * 65536.0 / kWordUnitsPerHz - kWordOffsetHz);
}

ImpedanceRecord emptyRecord(int port) {
    return withCode(port == 2 ? kDirectB : kDirectA, 0, 0, 0);
}

ImpedanceRecord directRecord(int port, int code, Reflection r) {
    const long magnitude = std::lround(std::abs(r) * 256.0);
    double turn = std::arg(r) / kTwoPi;
    if (turn < 0) turn += 1.0;
    const long angle = std::lround(turn * 256.0) & 0xFF;
    return withCode(port == 2 ? kDirectB : kDirectA, code,
                    static_cast<std::uint8_t>(std::min(magnitude, 255L)), static_cast<std::uint8_t>(angle));
}

ImpedanceRecord tunerRecord(int port, int code, Reflection r) {
    const double hz = static_cast<double>(frequencyOfCode(code));
    double best = std::numeric_limits<double>::max();
    int bestS = 0, bestC = 0, bestL = 0;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 128; ++c)
            for (int l = 0; l < 256; ++l) {
                const double miss = std::abs(tunerReflection(hz, s == 1, c, l) - r);
                if (miss < best) {
                    best = miss;
                    bestS = s;
                    bestC = c;
                    bestL = l;
                }
            }
    return withCode(port == 2 ? kTunerB : kTunerA, code, static_cast<std::uint8_t>((bestS << 7) | bestC),
                    static_cast<std::uint8_t>(bestL));
}

DecodedRecord decodeRecord(const ImpedanceRecord& rec) {
    DecodedRecord d;
    const int kind = rec[0] >> 6;
    d.port = (kind == kDirectA || kind == kTunerA) ? 1 : 2;
    const int code = ((rec[0] & 0x3F) << 8) | rec[1];
    if (code == 0) return d;
    d.hz = frequencyOfCode(code);
    if (kind == kDirectA || kind == kDirectB)
        d.reflection = std::polar(rec[2] / 256.0, rec[3] / 256.0 * kTwoPi);
    else
        d.reflection =
            tunerReflection(static_cast<double>(d.hz), (rec[2] & 0x80) != 0, rec[2] & 0x7F, rec[3]);
    return d;
}

}  // namespace zt640sim
