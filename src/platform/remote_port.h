#pragma once
// A serial line served over the network (ser2net and the like), named like a device path:
//   rfc2217://HOST:PORT   telnet with the COM-PORT-OPTION line control
//   tcp://HOST:PORT       the bytes as they are; the line settings are the server's
#include <cstdint>
#include <optional>
#include <string>

struct RemotePort {
    bool rfc2217 = false;
    std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
    std::uint16_t port = 0;
};

// Nothing when `name` is not one of the two forms with a host and a port 1..65535.
std::optional<RemotePort> parseRemotePort(const std::string& name);
