#pragma once
// A UDP socket connected to one destination, for datagrams that go out and are never waited
// for. A refusal (nobody listens on that port) comes back to a connected socket a round trip
// later: it is found by the next send or by pendingError(), never by blocking.
#include <cstdint>
#include <string>
#include <string_view>

class DatagramSocket {
public:
    DatagramSocket() = default;
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;
    ~DatagramSocket();

    // `address` an IPv4 or IPv6 address in text form. A multicast group is sent to with a TTL
    // of 1 (this network only) and loopback on (listeners on this machine get it too). Empty
    // on success, else why not.
    std::string open(const std::string& address, std::uint16_t port, bool ipv6, bool multicast);
    bool isOpen() const { return fd >= 0; }
    void close();

    // Empty when the datagram went out whole, else why not.
    std::string send(std::string_view datagram);
    // What an earlier datagram drew since (a refusal), or empty. Answers from the destination
    // are read and dropped.
    std::string pendingError();

private:
    int fd = -1;
};
