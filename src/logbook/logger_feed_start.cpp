// The logger feed of the panel: its destinations read from ZTNET.CFG at start, and every
// contact the logbook file has taken sent to them with the radio's frequencies.
#include <cstdio>

#include "core/dframe.h"
#include "logbook/logger_feed.h"
#include "platform/file_io.h"

void DFrame::startLoggerFeed() {
    logger_feed.reset();
    const auto text = readWholeText(kRigSettingsFile);
    if (!text) return;
    const LoggerFeedSettings settings = parseLoggerFeedSettings(*text, kRigSettingsFile);
    for (const std::string& line : settings.problems) std::fprintf(stderr, "zt640: %s\n", line.c_str());
    if (!settings.empty()) logger_feed = std::make_unique<LoggerFeed>(settings);
}

void DFrame::feedLoggers(const LOG_DATA& logged) {
    if (!logger_feed) return;
    // In split the radio transmits on B and listens on A.
    const bool split = vfo != vfo::Simplex;
    const AdifLoggingInstant instant{split ? freq_b : freq_a, split ? freq_a : 0};
    logger_feed->contactLogged(logged, adifStationCallsign(call_sign), instant);
}
