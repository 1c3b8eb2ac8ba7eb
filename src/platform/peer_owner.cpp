#include "platform/peer_owner.h"

#include <fstream>
#include <sstream>

namespace {
// "0100007F:A1B2" → its port.
std::optional<unsigned> portOf(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) return std::nullopt;
    try {
        return static_cast<unsigned>(std::stoul(address.substr(colon + 1), nullptr, 16));
    } catch (...) {
        return std::nullopt;
    }
}
// 127.0.0.1 as the table prints it, in the host's byte order.
bool loopback(const std::string& address) {
    const std::string ip = address.substr(0, address.find(':'));
    return ip == "0100007F" || ip == "7F000001";
}
}  // namespace

std::optional<unsigned> peerUserInTable(const std::string& text, std::uint16_t localPort, std::uint16_t peerPort) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
        std::istringstream f(line);
        std::string sl, local, remote, st, queues, timer, retransmits, uid;
        if (!(f >> sl >> local >> remote >> st >> queues >> timer >> retransmits >> uid)) continue;
        if (!loopback(local) || !loopback(remote) || portOf(local) != peerPort || portOf(remote) != localPort)
            continue;
        try {
            return static_cast<unsigned>(std::stoul(uid));
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<unsigned> loopbackPeerUser(std::uint16_t localPort, std::uint16_t peerPort, const std::string& table) {
    std::ifstream in(table);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return peerUserInTable(text.str(), localPort, peerPort);
}
