#pragma once
// Who is at the other end of a TCP connection made on this machine: the user owning the
// peer's socket, asked of the kernel's socket diagnostics (NETLINK_SOCK_DIAG) for exactly that
// one socket, so the answer costs the same however many sockets the machine has open.
#include <optional>

// The owner of the socket at the far end of the connected socket `fd`, when that end is on
// this machine (whatever address it came from); nothing when it is on another machine, or
// the kernel does not say.
std::optional<unsigned> localPeerUser(int fd);

// The user this program runs as.
unsigned thisUser();
