// The order in which a remote port's addresses are tried within one connection attempt.
#include "platform/serial_network.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

namespace {
// The sockaddr bytes of an IPv4 or IPv6 address.
std::vector<unsigned char> address(const char* text) {
    sockaddr_in6 six{};
    sockaddr_in four{};
    const bool v6 = inet_pton(AF_INET6, text, &six.sin6_addr) == 1;
    six.sin6_family = AF_INET6;
    four.sin_family = AF_INET;
    if (!v6) inet_pton(AF_INET, text, &four.sin_addr);
    const auto* p =
        v6 ? reinterpret_cast<const unsigned char*>(&six) : reinterpret_cast<const unsigned char*>(&four);
    return {p, p + (v6 ? sizeof six : sizeof four)};
}
}  // namespace

TEST(NetworkAddresses, FamiliesTakeTurnsStartingWithTheFirst) {
    const auto a6 = address("2001:db8::1"), b6 = address("2001:db8::2"), c6 = address("2001:db8::3");
    const auto a4 = address("192.0.2.1"), b4 = address("192.0.2.2");
    const struct {
        const char* what;
        SocketAddresses in, out;
    } cases[] = {
        {"IPv6 sorted first", {a6, b6, c6, a4, b4}, {a6, a4, b6, b4, c6}},
        {"IPv4 first", {a4, a6, b6, b4}, {a4, a6, b4, b6}},
        {"one family", {a4, b4}, {a4, b4}},
        {"none", {}, {}},
        {"a short entry left out", {{1, 2}, a4}, {a4}},
    };
    for (const auto& c : cases) EXPECT_EQ(orderForConnecting(c.in), c.out) << c.what;
}
