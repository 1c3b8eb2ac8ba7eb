#include "platform/datagram_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DatagramSocket::~DatagramSocket() {
    close();
}

void DatagramSocket::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::string DatagramSocket::open(const std::string& address, std::uint16_t port, bool ipv6, bool multicast) {
    close();
    sockaddr_storage to{};
    socklen_t length = 0;
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&to);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        if (inet_pton(AF_INET6, address.c_str(), &a->sin6_addr) != 1) return "not an IPv6 address";
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&to);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        if (inet_pton(AF_INET, address.c_str(), &a->sin_addr) != 1) return "not an IPv4 address";
        length = sizeof *a;
    }
    fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    if (multicast) {
        const int ttl = 1, loop = 1;
        if (ipv6) {
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &ttl, sizeof ttl);
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &loop, sizeof loop);
        } else {
            const unsigned char ttl8 = 1, loop8 = 1;
            ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl8, sizeof ttl8);
            ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop8, sizeof loop8);
        }
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), length) != 0) {
        const std::string why = std::strerror(errno);
        close();
        return why;
    }
    return {};
}

std::string DatagramSocket::send(std::string_view datagram) {
    if (fd < 0) return "not open";
    for (;;) {
        const ssize_t n = ::send(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        if (static_cast<std::size_t>(n) != datagram.size()) return "sent in part";
        return {};
    }
}

std::string DatagramSocket::pendingError() {
    if (fd < 0) return {};
    char answer[2048];
    while (::recv(fd, answer, sizeof answer, MSG_DONTWAIT) >= 0) {
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return std::strerror(errno);
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error != 0)
        return std::strerror(error);
    return {};
}
