#include "functions/rules/impedance_block.h"

#include <cmath>
#include <utility>

#include "radio/radio_description.h"

namespace {
constexpr double kTwoPi = 6.2831853;

enum Kind { DirectA = 0, TunerA = 1, TunerB = 2, DirectB = 3 };

// The load the tuner matched, normalised to 50 ohms, as a reflection coefficient.
void fromTunerSettings(double hz, int s, int c, int l, ANT_IMP& out) {
    double farads = 20e-12 * c;
    if (farads == 0.0) farads = 1e-12;
    double xc = 1.0 / (kTwoPi * hz * farads) / 50.0;
    if (xc > 1000.0) xc = 1000.0;
    const double henries = 78e-9 * l;
    const double xl = kTwoPi * hz * henries / 50.0;
    double r, x;
    if (s == 1) {
        r = xc * xc / (xc * xc + 1.0);
        x = xc / (xc * xc + 1.0) - xl;
    } else {
        const double d = (xl - xc) * (xl - xc) + 1.0;
        r = xc * xc / d;
        x = xc * ((xl - xc) * xl + 1.0) / d;
    }
    const double den = (r + 1.0) * (r + 1.0) + x * x;
    const double gr = (r * r + x * x - 1.0) / den;
    const double gi = 2.0 * x / den;
    out.rho = static_cast<float>(std::sqrt(gr * gr + gi * gi));
    out.phase = static_cast<float>(std::atan2(gi, gr));
}
}  // namespace

bool ImpedanceBlock::complete() const {
    return dcnt == kLength && dcksum == tdata[kDataBytes] * 256 + tdata[kDataBytes + 1];
}

ImpedanceBlock receiveImpedanceBlock(const std::function<int()>& next, int pollLimit) {
    ImpedanceBlock b;
    int idle = 0;
    while (b.dcnt < ImpedanceBlock::kLength && idle < pollLimit) {
        const int c = next();
        if (c == ImpedanceBlock::kStartByte && b.dstart == 0) {
            b.dstart = 1;
        } else if (c >= 0 && b.dstart == 1) {
            b.tdata[b.dcnt] = static_cast<unsigned char>(c);
            if (b.dcnt < ImpedanceBlock::kDataBytes) b.dcksum = static_cast<std::uint16_t>(b.dcksum + c);
            ++b.dcnt;
            idle = 0;
        } else {
            ++idle;
        }
    }
    return b;
}

ANT_IMP convertImpedanceRecord(const unsigned char (&record)[4]) {
    const int kind = record[0] >> 6;
    const int code = ((record[0] & 0x3F) << 8) | record[1];
    ANT_IMP a{};
    a.port = (kind == DirectA || kind == TunerA) ? 1 : 2;
    if (code == 0) return a;
    // The code is the upper half of the 32-bit tuning word.
    a.freq = static_cast<i32>(code * 65536.0 / kWordUnitsPerHz - kWordOffsetHz);
    if (kind == DirectA || kind == DirectB) {
        a.rho = static_cast<float>(record[2] / 256.0);
        a.phase = static_cast<float>(record[3] / 256.0 * kTwoPi);
    } else {
        fromTunerSettings(static_cast<double>(a.freq), record[2] >> 7, record[2] & 0x7F, record[3], a);
    }
    return a;
}

void convertImpedanceBlock(const ImpedanceBlock& block, ANT_IMP (&table)[kAntImpRecords]) {
    for (int i = 0; i < kAntImpRecords; ++i) {
        const unsigned char record[4] = {block.tdata[4 * i], block.tdata[4 * i + 1], block.tdata[4 * i + 2],
                                         block.tdata[4 * i + 3]};
        table[i] = convertImpedanceRecord(record);
    }
}

void sortImpedances(ANT_IMP (&table)[kAntImpRecords]) {
    for (int pass = 0; pass < kAntImpRecords; ++pass)
        for (int j = 0; j < kAntImpRecords - 1; ++j)
            if (table[j].freq > table[j + 1].freq) std::swap(table[j], table[j + 1]);
}
