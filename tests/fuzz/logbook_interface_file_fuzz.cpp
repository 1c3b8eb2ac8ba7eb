// The logbook interface file's request fields, as another program may leave them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "fuzz_check.h"
#include "radio/rules/logbook_interface_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("logi", 0);
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    const i32 a = logiRead32(fd, kLogiReqFreqA);
    const i32 b = logiRead32(fd, kLogiReqFreqB);
    const int mode = logiRead16(fd, kLogiReqMode);
    // A field the file is too short to hold reads as "no request"; otherwise it is little-endian.
    auto le = [&](std::size_t at, int n) -> std::int64_t {
        if (at + n > size) return 0;
        std::uint32_t u = 0;
        for (int k = n - 1; k >= 0; --k) u = (u << 8) | data[at + k];
        return n == 2 ? static_cast<std::int16_t>(u) : static_cast<std::int32_t>(u);
    };
    FUZZ_CHECK(a == le(kLogiReqFreqA, 4));
    FUZZ_CHECK(b == le(kLogiReqFreqB, 4));
    FUZZ_CHECK(mode == le(kLogiReqMode, 2));
    // What the panel would act on: only frequencies it can tune and the five modes.
    if (logiFrequencyRequest(a)) FUZZ_CHECK(a >= 30000 && a <= 30000000);
    if (logiModeRequest(mode)) FUZZ_CHECK(mode >= 1 && mode <= 5);
    (void)logiRead16(fd, kLogiBusy);
    return 0;
}
