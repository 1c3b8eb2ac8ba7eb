// The identification block: any byte stream ends reading, and a block accepted reads in range.
#include <cstdint>

#include "functions/rules/identification.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IdentificationReader r;
    IdentificationReader::Status st = IdentificationReader::Status::Reading;
    std::size_t i = 0;
    for (; i < size && st == IdentificationReader::Status::Reading; ++i) st = r.poll(data[i]);
    // The line going quiet must end the read.
    for (int k = 0; k <= IdentificationReader::kIdlePolls + 1 && st == IdentificationReader::Status::Reading;
         ++k)
        st = r.poll(-1);
    FUZZ_CHECK(st != IdentificationReader::Status::Reading);
    FUZZ_CHECK(r.count() >= 0 && r.count() <= IdentificationReader::kLength);
    const auto id = identification(r);
    if (id) FUZZ_CHECK(st == IdentificationReader::Status::Complete);
    (void)identificationText(id);
    return 0;
}
