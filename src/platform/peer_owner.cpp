#include "platform/peer_owner.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

unsigned thisUser() {
    return ::geteuid();
}

namespace {
// An IPv4 end seen through an IPv6 socket (::ffff:a.b.c.d) is the IPv4 socket's end.
void unmap(sockaddr_storage& a) {
    if (a.ss_family != AF_INET6) return;
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a);
    if (!IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr)) return;
    sockaddr_in in4{};
    in4.sin_family = AF_INET;
    in4.sin_port = in6.sin6_port;
    std::memcpy(&in4.sin_addr, in6.sin6_addr.s6_addr + 12, 4);
    std::memset(&a, 0, sizeof a);
    std::memcpy(&a, &in4, sizeof in4);
}

// Port and address of one end into the request's socket id, in network order as the kernel wants.
void putEnd(const sockaddr_storage& a, __be16& port, __be32 (&addr)[4]) {
    if (a.ss_family == AF_INET) {
        const auto& in4 = reinterpret_cast<const sockaddr_in&>(a);
        port = in4.sin_port;
        std::memcpy(addr, &in4.sin_addr, 4);
    } else {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a);
        port = in6.sin6_port;
        std::memcpy(addr, &in6.sin6_addr, 16);
    }
}
}  // namespace

std::optional<unsigned> localPeerUser(int fd) {
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0)
        return std::nullopt;
    unmap(local);
    unmap(peer);
    if (local.ss_family != peer.ss_family || (peer.ss_family != AF_INET && peer.ss_family != AF_INET6))
        return std::nullopt;

    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;  // one socket, looked up by its 4-tuple: no dump
    message.request.sdiag_family = static_cast<__u8>(peer.ss_family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    // The peer's socket: its source is the peer's end, its destination ours.
    putEnd(peer, message.request.id.idiag_sport, message.request.id.idiag_src);
    putEnd(local, message.request.id.idiag_dport, message.request.id.idiag_dst);
    message.request.id.idiag_cookie[0] = message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    const int nl = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (nl < 0) return std::nullopt;
    std::optional<unsigned> user;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(nl, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) ==
        static_cast<ssize_t>(sizeof message)) {
        alignas(nlmsghdr) char reply[8192];
        pollfd p{nl, POLLIN, 0};
        // The kernel answers at once; the bound only guards against a kernel without the module.
        const ssize_t n = ::poll(&p, 1, 1000) > 0 ? ::recv(nl, reply, sizeof reply, MSG_DONTWAIT) : -1;
        const auto* h = reinterpret_cast<const nlmsghdr*>(reply);
        if (n > 0 && NLMSG_OK(h, static_cast<unsigned>(n)) && h->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
            h->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg)))
            user = reinterpret_cast<const inet_diag_msg*>(NLMSG_DATA(h))->idiag_uid;
    }
    ::close(nl);
    return user;
}
