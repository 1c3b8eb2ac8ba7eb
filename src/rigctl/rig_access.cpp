#include "rigctl/rig_access.h"

namespace {
// An IPv4 address written in IPv6 (::ffff:a.b.c.d), as a client of an IPv6 listener that came
// by IPv4 shows: its IPv4 address. Every other address as it is.
QHostAddress plain(const QHostAddress& a) {
    if (a.protocol() != QAbstractSocket::IPv6Protocol) return a;
    const Q_IPV6ADDR b = a.toIPv6Address();
    for (int i = 0; i < 10; ++i)
        if (b[i] != 0) return a;
    if (b[10] != 0xff || b[11] != 0xff) return a;
    return QHostAddress((quint32(b[12]) << 24) | (quint32(b[13]) << 16) | (quint32(b[14]) << 8) | b[15]);
}

// The address as written in full: four decimal parts for IPv4, or IPv6 with its colons. Qt
// also reads "0" or "10.1" as IPv4 addresses, which would widen a mistyped line.
bool writtenInFull(const std::string& text) {
    if (text.find(':') != std::string::npos) return true;
    int dots = 0;
    for (const char c : text) {
        if (c == '.') ++dots;
        if (c != '.' && (c < '0' || c > '9')) return false;
    }
    return dots == 3;
}
}  // namespace

std::optional<QHostAddress> parseListenAddress(const std::string& text) {
    if (!writtenInFull(text)) return std::nullopt;
    const QHostAddress a(QString::fromStdString(text));
    if (a.isNull()) return std::nullopt;
    return a;
}

std::optional<AllowedNetwork> parseAllowedNetwork(const std::string& text) {
    const auto slash = text.find('/');
    if (text.empty() || slash == 0 || slash == std::string::npos || !writtenInFull(text.substr(0, slash)))
        return std::nullopt;
    const auto net = QHostAddress::parseSubnet(QString::fromStdString(text));
    if (net.first.isNull() || net.second < 0) return std::nullopt;
    // An IPv4-mapped network is the IPv4 range it maps; any other IPv6 network holds IPv6
    // peers only, even when it spans the mapped addresses (::/0).
    const QHostAddress mapped = plain(net.first);
    if (mapped.protocol() == QAbstractSocket::IPv4Protocol &&
        net.first.protocol() == QAbstractSocket::IPv6Protocol) {
        if (net.second < 96) return AllowedNetwork{net.first, net.second};
        return AllowedNetwork{mapped, net.second - 96};
    }
    return AllowedNetwork{net.first, net.second};
}

PeerAccess peerAccess(const QHostAddress& peer, const std::vector<AllowedNetwork>& allowed) {
    const QHostAddress p = plain(peer);
    if (p == QHostAddress(QHostAddress::LocalHost) || p == QHostAddress(QHostAddress::LocalHostIPv6))
        return PeerAccess::ServedIfSameUser;
    for (const auto& net : allowed) {
        // An address is matched against the networks of its own protocol only.
        if (net.first.protocol() != p.protocol() || !p.isInSubnet(net)) continue;
        return p.isLoopback() ? PeerAccess::ServedIfSameUser : PeerAccess::Served;
    }
    return PeerAccess::Refused;
}
