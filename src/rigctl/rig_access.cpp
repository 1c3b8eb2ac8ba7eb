#include "rigctl/rig_access.h"

namespace {
// A client of an IPv6 listener that came by IPv4 shows as ::ffff:a.b.c.d.
QHostAddress plain(const QHostAddress& a) {
    bool v4 = false;
    const quint32 ip = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip) : a;
}
}  // namespace

std::optional<AllowedNetwork> parseAllowedNetwork(const std::string& text) {
    if (text.empty() || text.front() == '/' || text.find('/') == std::string::npos) return std::nullopt;
    const auto net = QHostAddress::parseSubnet(QString::fromStdString(text));
    if (net.first.isNull() || net.second < 0) return std::nullopt;
    return AllowedNetwork{plain(net.first), net.second};
}

PeerAccess peerAccess(const QHostAddress& peer, const std::vector<AllowedNetwork>& allowed) {
    const QHostAddress p = plain(peer);
    if (p == QHostAddress(QHostAddress::LocalHost) || p == QHostAddress(QHostAddress::LocalHostIPv6))
        return PeerAccess::ServedIfSameUser;
    for (const auto& net : allowed)
        if (p.isInSubnet(net)) return p.isLoopback() ? PeerAccess::ServedIfSameUser : PeerAccess::Served;
    return PeerAccess::Refused;
}
