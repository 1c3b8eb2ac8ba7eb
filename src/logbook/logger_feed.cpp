#include "logbook/logger_feed.h"

#include <QElapsedTimer>
#include <cstdio>

#include "logbook/logger_contact.h"
#include "platform/datagram_socket.h"

namespace {
// A refusal comes back a round trip after its datagram: looked for this long after a send,
// and a destination whose datagrams met none for a second counts as reached.
constexpr int kCheckAfterMs = 250;
constexpr int kReachedAfterMs = 1000;
}  // namespace

struct LoggerFeed::Destination {
    LoggerDestination where;
    bool wsjtx = false;
    DatagramSocket socket;
    bool reported = false;  // its failure is on stderr; quiet until it is reached again
    QElapsedTimer clean;    // since the first datagram after the last error
    bool checking = false;  // a look for a refusal is due
};

LoggerFeed::LoggerFeed(const LoggerFeedSettings& settings, Warn w) : warn(std::move(w)) {
    if (!warn) warn = [](const std::string& line) { std::fprintf(stderr, "zt640: %s\n", line.c_str()); };
    const auto add = [this](const LoggerDestination& where, bool wsjtx) {
        auto d = std::make_unique<Destination>();
        d->where = where;
        d->wsjtx = wsjtx;
        destinations.push_back(std::move(d));
    };
    for (const auto& where : settings.wsjtx) add(where, true);
    for (const auto& where : settings.adif) add(where, false);

    pulse.setInterval(kWsjtxHeartbeatSeconds * 1000);
    QObject::connect(&pulse, &QTimer::timeout, this, [this] { heartbeat(); });
    if (!settings.wsjtx.empty()) {
        pulse.start();
        QTimer::singleShot(0, this, [this] { heartbeat(); });
    }
}

LoggerFeed::~LoggerFeed() = default;

void LoggerFeed::contactLogged(const LOG_DATA& r, std::string_view stationCallsign,
                               const AdifLoggingInstant& instant) {
    const LoggerDatagrams m = loggerDatagrams(r, stationCallsign, instant);
    for (auto& d : destinations) {
        if (d->wsjtx) {
            send(*d, m.qso_logged);
            send(*d, m.logged_adif);
        } else {
            send(*d, m.adif);
        }
    }
}

void LoggerFeed::heartbeat() {
    const std::string beat = loggerHeartbeat();
    for (auto& d : destinations)
        if (d->wsjtx) send(*d, beat);
}

void LoggerFeed::send(Destination& d, const std::string& datagram) {
    check(d);
    if (d.clean.isValid() && d.clean.elapsed() >= kReachedAfterMs) d.reported = false;
    if (!d.socket.isOpen()) {
        const std::string why = d.socket.open(d.where.address, d.where.port, d.where.ipv6, d.where.multicast);
        if (!why.empty()) return failed(d, why);
    }
    if (const std::string why = d.socket.send(datagram); !why.empty()) return failed(d, why);
    if (!d.clean.isValid()) d.clean.start();
    if (d.checking) return;
    d.checking = true;
    QTimer::singleShot(kCheckAfterMs, this, [this, p = &d] {
        p->checking = false;
        check(*p);
    });
}

void LoggerFeed::check(Destination& d) {
    if (const std::string why = d.socket.pendingError(); !why.empty()) failed(d, why);
}

void LoggerFeed::failed(Destination& d, const std::string& why) {
    d.clean.invalidate();
    if (d.reported) return;
    d.reported = true;
    warn(std::string("logger at ") + (d.wsjtx ? "wsjtx_udp " : "adif_udp ") + d.where.text +
         " not reached (" + why + "); the logbook file keeps every contact");
}
