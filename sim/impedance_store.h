// The 64 antenna impedance measurements the radio keeps, as it sends them in its read-out block.
#pragma once

#include "sim/blocks.h"

namespace zt640sim {

class ImpedanceStore {
public:
    // Factory state: 32 measurements of each port's bare antenna, four in each band from 80 m to 10 m.
    ImpedanceStore();

    const ImpedanceTable& records() const { return records_; }
    // Empties every record of the port; the record keeps its port bits.
    void clearPort(int port);
    // Measures the bare antenna at hz (on the frequency code's raster) and stores it, replacing a
    // record of the same port and code, else taking an empty record, else the port's nearest one.
    void measure(int port, double hz);
    // Puts any bytes into a record, for scenarios.
    void set(int slot, const ImpedanceRecord& r) { records_[static_cast<std::size_t>(slot)] = r; }

private:
    explicit ImpedanceStore(int) {}  // all records zero
    void store(int slot, int port, int code);
    ImpedanceTable records_{};
};

}  // namespace zt640sim
