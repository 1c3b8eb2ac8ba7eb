/*
 * Keeps a fixed table of impedance records computed from the antenna model. The factory table and
 * later measurements both go through store, which picks the record's form from the slot number;
 * measure chooses the slot, and clearPort frees slots for it.
 */
#include "sim/impedance_store.h"

#include <algorithm>
#include <cstdlib>

namespace zt640sim {

namespace {

int codeOf(const ImpedanceRecord& r) {
    // The mask drops the top two bits of the first byte: 0xD2, 0x34 gives 0x1234.
    return ((r[0] & 0x3F) << 8) | r[1];
}

struct Band {
    double lowHz, highHz;
};
const Band kBands[] = {{3500000, 3800000},   {7000000, 7200000},   {10100000, 10150000},
                       {14000000, 14350000}, {18068000, 18168000}, {21000000, 21450000},
                       {24890000, 24990000}, {28000000, 28800000}};

}  // namespace

ImpedanceStore::ImpedanceStore() {
    // The tuner-settings search is costly; every radio leaves the factory with the same table.
    static const ImpedanceTable factory = [] {
        // The int constructor leaves the table zeroed; the default one would re-enter the
        // initialization of factory.
        ImpedanceStore s(0);
        int slot = 0;
        for (int port = 1; port <= 2; ++port)
            for (const Band& b : kBands) {
                const int first = frequencyCode(b.lowHz);
                // A span of 100 codes gives step 33 and offsets 0, 33, 66 and 99. The minimum of 1
                // keeps the four codes distinct in a narrow band.
                const int step = std::max(1, (frequencyCode(b.highHz) - first) / 3);
                for (int i = 0; i < 4; ++i) s.store(slot++, port, first + i * step);
            }
        return s.records_;
    }();
    records_ = factory;
}

void ImpedanceStore::store(int slot, int port, int code) {
    // Alternate slots hold the tuner settings instead of the coefficient itself.
    const Reflection r = antennaReflection(port, static_cast<double>(frequencyOfCode(code)));
    records_[slot] = (slot % 2 == 0) ? directRecord(port, code, r) : tunerRecord(port, code, r);
}

void ImpedanceStore::clearPort(int port) {
    for (ImpedanceRecord& r : records_)
        if (decodeRecord(r).port == port) r = emptyRecord(port);
}

void ImpedanceStore::measure(int port, double hz) {
    const int code = frequencyCode(hz);
    int slot = -1;
    for (int i = 0; i < kImpedanceRecords && slot < 0; ++i)
        if (decodeRecord(records_[i]).port == port && codeOf(records_[i]) == code) slot = i;
    // Code 0 marks an empty record whatever its port, so a slot cleared for one port can serve the
    // other.
    for (int i = 0; i < kImpedanceRecords && slot < 0; ++i)
        if (codeOf(records_[i]) == 0) slot = i;
    int nearest = -1;
    for (int i = 0; i < kImpedanceRecords && slot < 0; ++i) {
        if (decodeRecord(records_[i]).port != port) continue;
        if (nearest < 0 || std::abs(codeOf(records_[i]) - code) < std::abs(codeOf(records_[nearest]) - code))
            nearest = i;
    }
    // Slot 0 is overwritten when the table is full and holds no record of this port.
    if (slot < 0) slot = nearest >= 0 ? nearest : 0;
    store(slot, port, code);
}

}  // namespace zt640sim
