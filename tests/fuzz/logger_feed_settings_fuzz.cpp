// ZTNET.CFG's logger lines: any text gives destinations that read back from their own text, and
// the rewrite of the file by the rig control's switch keeps them all.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "logbook/rules/logger_feed_settings.h"
#include "rigctl/rig_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LoggerFeedSettings s = parseLoggerFeedSettings(text, "ZTNET.CFG");
    for (const auto* list : {&s.wsjtx, &s.adif}) {
        for (const LoggerDestination& d : *list) {
            FUZZ_CHECK(d.port >= 1);
            LoggerDestination again;
            FUZZ_CHECK(parseLoggerDestination(d.text, again) && again == d);
        }
    }
    const LoggerFeedSettings kept =
        parseLoggerFeedSettings(rigSettingsText(parseRigSettings(text)), "ZTNET.CFG");
    FUZZ_CHECK(kept.wsjtx == s.wsjtx && kept.adif == s.adif);
    return 0;
}
