#pragma once
// Who is at the other end of a loopback TCP connection: the user owning the peer's socket,
// from the system's table of IPv4 sockets (/proc/net/tcp).
#include <cstdint>
#include <optional>
#include <string>

// The owner of the socket bound to `peerPort` and connected to `localPort`; nothing when the
// table does not list it.
std::optional<unsigned> loopbackPeerUser(std::uint16_t localPort, std::uint16_t peerPort,
                                         const std::string& table = "/proc/net/tcp");

// The same, from the table's text.
std::optional<unsigned> peerUserInTable(const std::string& text, std::uint16_t localPort, std::uint16_t peerPort);
