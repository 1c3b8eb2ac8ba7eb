// The radio's two read-out blocks: identification ('b' 0) and antenna impedances ('b' 1).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/antenna_model.h"

namespace zt640sim {

inline constexpr std::uint8_t kBlockStart = 253;

struct Identification {
    std::uint32_t serial = 64012345;
    char hardwareLetter = 'B';
    std::uint8_t hardwareNumber = 2;
    std::uint8_t firmwareMajor = 1;
    std::uint8_t firmwareMinor = 7;
};

// Start byte, serial number (most significant byte first), hardware letter and number,
// firmware major and minor, then the 16-bit sum of those eight bytes, high byte first.
std::vector<std::uint8_t> identificationBlock(const Identification& id);

// One impedance record: b0 bits 7-6 the kind, b0 bits 5-0 and b1 a 14-bit frequency code
// (0 = empty), b2 b3 either the reflection coefficient or the tuner settings that matched it.
using ImpedanceRecord = std::array<std::uint8_t, 4>;
inline constexpr int kImpedanceRecords = 64;
using ImpedanceTable = std::array<ImpedanceRecord, kImpedanceRecords>;

// Start byte, the 256 record bytes, their 16-bit sum high byte first.
std::vector<std::uint8_t> impedanceBlock(const ImpedanceTable& records);

// The frequency code is the upper half of the tuning word; it steps about 29.3 kHz.
int frequencyCode(double hz);
long frequencyOfCode(int code);

ImpedanceRecord emptyRecord(int port);
// Magnitude in 1/256, angle in 1/256 of a turn.
ImpedanceRecord directRecord(int port, int code, Reflection r);
// The capacitor (20 pF steps), inductor (78 nH steps) and arrangement that best present r.
ImpedanceRecord tunerRecord(int port, int code, Reflection r);

struct DecodedRecord {
    int port = 1;  // 1 A, 2 B
    long hz = 0;   // 0 for an empty record
    Reflection reflection;
};
DecodedRecord decodeRecord(const ImpedanceRecord& rec);

}  // namespace zt640sim
