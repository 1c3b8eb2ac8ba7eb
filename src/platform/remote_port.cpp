/*
 * Turns a name into a host and port, or into nothing when a part of it is malformed. The prefix
 * picks the protocol, the host is cut out in one of two ways, and the port check at the end serves
 * both.
 */
#include "platform/remote_port.h"

#include <charconv>

namespace {
bool hostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}
}  // namespace

std::optional<RemotePort> parseRemotePort(const std::string& name) {
    RemotePort r;
    std::string rest;
    if (name.rfind("rfc2217://", 0) == 0) {
        r.rfc2217 = true;
        rest = name.substr(10);
    } else if (name.rfind("tcp://", 0) == 0) {
        rest = name.substr(6);
    } else {
        return std::nullopt;
    }
    std::string portText;
    if (!rest.empty() && rest.front() == '[') {
        // The brackets set the colons of the address apart from the one before the port: in
        // [::1]:2000 the closing one is at 4, so the port text starts at 6.
        const auto close = rest.find(']');
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
            return std::nullopt;
        r.host = rest.substr(1, close - 1);
        portText = rest.substr(close + 2);
        if (r.host.empty() || r.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return std::nullopt;
    } else {
        const auto colon = rest.rfind(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        r.host = rest.substr(0, colon);
        portText = rest.substr(colon + 1);
        for (char c : r.host)
            if (!hostCharacter(c)) return std::nullopt;
    }
    unsigned port = 0;
    // from_chars takes no sign or blank, and end must reach the last character, so +80 and 80x
    // both fail.
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 1 ||
        port > 65535)
        return std::nullopt;
    r.port = static_cast<std::uint16_t>(port);
    return r;
}
