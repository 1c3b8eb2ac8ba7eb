#pragma once
// Who may use the rig-control port. The protocol has no login, so the address decides: the
// panel's own machine (127.0.0.1, ::1) for programs of the operator's user only, and other
// addresses only inside the networks of the settings' allow lines (loopback ones still only
// for the operator's user; the server also refuses other users of this machine that come by
// one of its allowed addresses).
#include <QHostAddress>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using AllowedNetwork = std::pair<QHostAddress, int>;  // network and prefix length

// "192.168.1.0/24", "10.8.0.0/16", "fd00::/8"; nothing when the text is not a network with
// its prefix length, or its address is not written in full ("0/0", "10/8"). An IPv6 network
// holds IPv6 peers only; an IPv4-mapped one ("::ffff:192.0.2.0/120") is the IPv4 range it maps.
std::optional<AllowedNetwork> parseAllowedNetwork(const std::string& text);
// A listen line's address, written in full: "0.0.0.0", "::", "192.168.1.20"; never "0".
std::optional<QHostAddress> parseListenAddress(const std::string& text);

enum class PeerAccess { Refused, Served, ServedIfSameUser };
PeerAccess peerAccess(const QHostAddress& peer, const std::vector<AllowedNetwork>& allowed);
