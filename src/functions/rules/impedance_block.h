#pragma once
// The radio's table of antenna impedance measurements as it crosses the line: one block of
// 64 four-byte records after a start byte, closed by a 16-bit sum; and the conversion of a
// record into a reflection coefficient at a frequency.
#include <cstdint>
#include <functional>

#include "core/rules/radio_types.h"

// One read-out, as far as it came.
struct ImpedanceBlock {
    static constexpr int kStartByte = 253;
    static constexpr int kDataBytes = 256;    // 64 records of 4 bytes
    static constexpr int kLength = 258;       // the data, then the sum high byte first
    static constexpr int kPollLimit = 60000;  // consecutive polls that store nothing

    unsigned char tdata[kLength]{};
    int dcnt = 0;              // bytes stored
    int dstart = 0;            // 1 once the start byte was seen
    std::uint16_t dcksum = 0;  // running sum of the data bytes

    // Every byte arrived and the sum matches the one the radio sent.
    bool complete() const;
};

// Collects one block from `next` (a byte 0..255, or -1 when none is waiting). Bytes before the
// start byte are dropped; after it, 253 is data like any other. Gives up after `pollLimit`
// consecutive polls that stored nothing (an empty poll, or a byte before the start).
ImpedanceBlock receiveImpedanceBlock(const std::function<int()>& next,
                                     int pollLimit = ImpedanceBlock::kPollLimit);

// One record b0 b1 b2 b3: b0 bits 7-6 the kind (0 A direct, 1 A tuner, 2 B tuner, 3 B direct),
// b0 bits 5-0 and b1 the frequency code N (0 = empty); b2 b3 the reflection coefficient
// (magnitude x 256, angle in 1/256 turn) or the tuner's arrangement, capacitor and inductor.
ANT_IMP convertImpedanceRecord(const unsigned char (&record)[4]);

// All 64 records of a block, in the radio's order.
void convertImpedanceBlock(const ImpedanceBlock& block, ANT_IMP (&table)[kAntImpRecords]);

// Ascending by frequency, equal frequencies keeping their order: empty entries come first.
void sortImpedances(ANT_IMP (&table)[kAntImpRecords]);
