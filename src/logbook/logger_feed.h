#pragma once
// Sends each logged contact to the operator's loggers over UDP, and WSJT-X's heartbeat every
// 15 s so that they list the panel as a source. The logbook file stays the record: a logger
// that is not there misses the datagrams and nothing else happens, but for one line on stderr
// per destination until it is reached again.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logbook/adif.h"
#include "logbook/rules/logger_feed_settings.h"

class LoggerFeed : public QObject {
public:
    using Warn = std::function<void(const std::string&)>;
    // `warn` gets the lines for stderr; by default they go there.
    explicit LoggerFeed(const LoggerFeedSettings& settings, Warn warn = {});
    ~LoggerFeed() override;

    // The contact the logbook file has just taken.
    void contactLogged(const LOG_DATA& r, std::string_view stationCallsign,
                       const AdifLoggingInstant& instant);
    void heartbeat();

private:
    struct Destination;
    void send(Destination& d, const std::string& datagram);
    void check(Destination& d);
    void failed(Destination& d, const std::string& why);

    std::vector<std::unique_ptr<Destination>> destinations;
    Warn warn;
    QTimer pulse;
};
