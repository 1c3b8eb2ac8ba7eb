// A logbook file (header, then 60-byte records) and ZTLOG.CFG, as another program may leave them.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> all(data, size);
    if (size >= kLogbookHeaderSize) {
        const LogbookHeader h = decodeLogbookHeader(all.first<kLogbookHeaderSize>());
        const AppendCheck c = appendCheck(h.count);
        if (c == AppendCheck::Ok) FUZZ_CHECK(logbookRecordOffset(h.count) >= kLogbookHeaderSize);
        for (std::size_t at = kLogbookHeaderSize; at + kLogRecordSize <= size; at += kLogRecordSize) {
            const LOG_DATA r = decodeLogRecord(all.subspan(at, kLogRecordSize));
            // Text fields are shown with C-string calls: each must be terminated.
            FUZZ_CHECK(std::memchr(r.contact, 0, sizeof r.contact) != nullptr);
            FUZZ_CHECK(std::memchr(r.qth, 0, sizeof r.qth) != nullptr);
            FUZZ_CHECK(std::memchr(r.comment, 0, sizeof r.comment) != nullptr);
            (void)encodeLogRecord(r);
        }
    }
    if (size >= static_cast<std::size_t>(kLogConfigNameSize)) {
        const std::string name = logConfigName(all.first(kLogConfigNameSize));
        FUZZ_CHECK(name.size() <= static_cast<std::size_t>(kLogConfigNameSize));
        (void)isLogbookFileName(name);
        (void)canonicalLogbookFileName(name);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)parseReport(text);
    if (isLogbookFileName(text)) FUZZ_CHECK(isLogbookFileName(canonicalLogbookFileName(text)));
    return 0;
}
