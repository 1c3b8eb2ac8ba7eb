// The callbook index (48-byte header, then sorted keys) and its data blocks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "logbook/rules/callbook_format.h"

namespace {

ReadText reader(std::string_view text) {
    auto at = std::make_shared<std::size_t>(0);
    return [text, at](char* into, std::size_t n) {
        const std::size_t k = std::min(n, text.size() - *at);
        std::memcpy(into, text.data() + *at, k);
        *at += k;
        return k;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    // The first six bytes are the call sign looked up; the rest is the file.
    const std::string_view call(reinterpret_cast<const char*>(data), 6);
    const std::string_view file(reinterpret_cast<const char*>(data) + 6, size - 6);
    const std::string six = callbookForm(call);
    const std::string key = callbookSortKey(six);

    const CallbookIndexHeader h = parseIndexHeader(file.substr(0, std::min(file.size(), kIndexHeaderSize)));
    (void)indexBlock(reader(file), h, key);
    if (h.record_length > 0 && h.record_length < 200) {
        (void)findInChunk(file, key, h.record_length);
        if (h.block_size > 0) {
            if (auto e = searchBlock(reader(file), h.block_size, key, h.record_length)) {
                FUZZ_CHECK(std::memchr(e->contact, 0, sizeof e->contact) != nullptr);
                FUZZ_CHECK(std::memchr(e->name, 0, sizeof e->name) != nullptr);
                FUZZ_CHECK(std::memchr(e->street, 0, sizeof e->street) != nullptr);
                FUZZ_CHECK(std::memchr(e->city, 0, sizeof e->city) != nullptr);
            }
        }
    }
    const QRZ e = callbookEntry(file);
    FUZZ_CHECK(std::memchr(e.city, 0, sizeof e.city) != nullptr);
    return 0;
}
