// The station's call sign for an export run from the command line, without the panel: read
// from the settings file the panel keeps it in.
#include <memory>

#include "logbook/adif.h"
#include "platform/file_io.h"
#include "settings/rules/config_files.h"

std::string savedStationCallsign() {
    const auto bytes = readWholeFile(kMainConfigPath);
    if (!bytes) return {};
    auto s = std::make_unique<RadioState>();
    auto g = std::make_unique<AppGlobals>();
    decodeMainConfig(*bytes, *s, *g);
    return adifStationCallsign(s->call_sign);
}
