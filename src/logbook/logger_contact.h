#pragma once
// A contact just written to the logbook, as each kind of logger takes it at once.
#include <string>
#include <string_view>

#include "logbook/adif.h"
#include "logbook/rules/wsjtx_messages.h"

// Type 5's fields: the same texts as the ADIF record (adifRecord with the instant) carries.
// The record has no name, grid or exchange; QTH has no field of its own in type 5 and reaches
// loggers in the ADIF record only.
WsjtxQsoLogged wsjtxContact(const LOG_DATA& r, std::string_view stationCallsign,
                            const AdifLoggingInstant& instant);

struct LoggerDatagrams {
    std::string qso_logged;   // type 5
    std::string logged_adif;  // type 12: a one-record ADIF file
    std::string adif;         // the bare record ending in <EOR>, for ADIF listeners
};
LoggerDatagrams loggerDatagrams(const LOG_DATA& r, std::string_view stationCallsign,
                                const AdifLoggingInstant& instant);

// The heartbeat every WSJT-X listener gets every 15 s.
std::string loggerHeartbeat();
