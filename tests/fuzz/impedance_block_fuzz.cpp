// The impedance block: any stream ends the receive, and any complete block converts and sorts.
#include <cstdint>

#include "functions/rules/impedance_block.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    long polls = 0;
    const ImpedanceBlock b = receiveImpedanceBlock(
        [&]() -> int {
            ++polls;
            return at < size ? data[at++] : -1;
        },
        1000);
    FUZZ_CHECK(b.dcnt >= 0 && b.dcnt <= ImpedanceBlock::kLength);
    FUZZ_CHECK(polls <= static_cast<long>(size) + 1001);
    ANT_IMP table[kAntImpRecords]{};
    convertImpedanceBlock(b, table);
    sortImpedances(table);
    return 0;
}
