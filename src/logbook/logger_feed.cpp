#include "logbook/logger_feed.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>
#include <cstdio>

#include "logbook/logger_contact.h"

// One socket for each destination, connected to it, so that a refusal (nobody listening on
// that port) comes back to this socket.
struct LoggerFeed::Destination {
    LoggerDestination where;
    bool wsjtx = false;
    QUdpSocket socket;
    bool reported = false;  // its failure is on stderr; quiet until a datagram gets through
    bool clean = false;     // the last datagram went without an error so far
};

LoggerFeed::LoggerFeed(const LoggerFeedSettings& settings, Warn w) : warn(std::move(w)) {
    if (!warn) warn = [](const std::string& line) { std::fprintf(stderr, "zt640: %s\n", line.c_str()); };
    const auto add = [this](const LoggerDestination& where, bool wsjtx) {
        auto d = std::make_unique<Destination>();
        d->where = where;
        d->wsjtx = wsjtx;
        Destination* p = d.get();
        QObject::connect(&d->socket, &QUdpSocket::errorOccurred, this,
                         [this, p] { failed(*p, p->socket.errorString().toStdString()); });
        // Listeners may answer (CQRLOG answers the heartbeat): read and drop.
        QObject::connect(&d->socket, &QUdpSocket::readyRead, this, [p] {
            while (p->socket.hasPendingDatagrams()) p->socket.receiveDatagram(0);
        });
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

namespace {
// A socket of its own, bound to a free port and connected to the destination; again after a
// refusal has closed it.
bool open(QUdpSocket& socket, const LoggerDestination& where) {
    if (socket.state() == QAbstractSocket::ConnectedState) return true;
    socket.abort();
    if (!socket.bind(where.ipv6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, 0)) return false;
    if (where.multicast) {
        // The local network only, and loggers on this machine get their copy too.
        socket.setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(1));
        socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(1));
    }
    socket.connectToHost(QHostAddress(QString::fromStdString(where.address)), where.port);
    return socket.state() == QAbstractSocket::ConnectedState;
}
}  // namespace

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
    // The datagram before this one met no refusal: the destination is reached again.
    if (d.clean) d.reported = false;
    if (!open(d.socket, d.where)) {
        failed(d, d.socket.errorString().toStdString());
        return;
    }
    d.clean = true;
    const qint64 n = d.socket.write(datagram.data(), static_cast<qint64>(datagram.size()));
    if (n != static_cast<qint64>(datagram.size())) failed(d, d.socket.errorString().toStdString());
}

void LoggerFeed::failed(Destination& d, const std::string& why) {
    d.clean = false;
    if (d.reported) return;
    d.reported = true;
    warn(std::string("logger at ") + (d.wsjtx ? "wsjtx_udp " : "adif_udp ") + d.where.text +
         " not reached: " + why + " (the contact is in the logbook)");
}
