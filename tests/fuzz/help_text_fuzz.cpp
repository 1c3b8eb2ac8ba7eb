// ZT640.TXT: every page of any file comes out within the page limit.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "panel/rules/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (int page = 0; page <= kHelpPages; ++page) {
        const std::string text = helpPage(file, page);
        FUZZ_CHECK(text.size() <= static_cast<std::size_t>(kHelpPageMax) + 1);
    }
    return 0;
}
