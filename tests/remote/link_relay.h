#pragma once
// A TCP relay on a loopback port in front of a server, whose link can fail as a network does:
// cut (the relay killed: both connections closed and new ones refused) or swallowing (the
// connections stay up and every byte is lost on the way, as on a link whose packets vanish).
// Restored, it relays again on the same port, one connection at a time.
#include <netinet/tcp.h>
#include <poll.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "support/loopback.h"

class LinkRelay {
public:
    enum class Link { Up, Swallowing, Cut };

    explicit LinkRelay(std::uint16_t target) : target_(target) {
        listen();
        thread_ = std::thread([this] { run(); });
    }
    ~LinkRelay() {
        stop_ = true;
        thread_.join();
        closePair();
        if (listener_ >= 0) ::close(listener_);
    }
    std::uint16_t port = 0;

    // Returns once the relay works the new way: nothing written after this call crosses a
    // link that is no longer up.
    void set(Link link) {
        link_ = link;
        const unsigned seen = turns_;
        while (turns_ < seen + 2) std::this_thread::yield();
    }

private:
    void listen() { listener_ = listenOnLoopback(port); }
    void closePair() {
        for (int* fd : {&client_, &server_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
    void run() {
        char buf[4096];
        while (!stop_) {
            const Link link = link_;
            if (link == Link::Cut) {
                closePair();
                if (listener_ >= 0) ::close(listener_);
                listener_ = -1;
                ++turns_;
                ::poll(nullptr, 0, 2);
                continue;
            }
            if (listener_ < 0) listen();
            pollfd p[3] = {{listener_, POLLIN, 0}, {client_, POLLIN, 0}, {server_, POLLIN, 0}};
            ::poll(p, 3, 2);
            ++turns_;
            if (p[0].revents & POLLIN) {  // a new connection replaces the old one
                const int c = ::accept(listener_, nullptr, nullptr);
                const int s = connectToLoopback(target_);
                if (c < 0 || s < 0) {
                    if (c >= 0) ::close(c);
                    if (s >= 0) ::close(s);
                } else {
                    closePair();
                    const int on = 1;
                    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                    client_ = c;
                    server_ = s;
                }
                continue;
            }
            for (int i = 1; i < 3; ++i) {
                if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
                if (n <= 0) {
                    closePair();
                    break;
                }
                if (link == Link::Swallowing) continue;
                const int to = i == 1 ? server_ : client_;
                if (::write(to, buf, static_cast<std::size_t>(n)) != n) {
                    closePair();
                    break;
                }
            }
        }
    }

    std::uint16_t target_;
    int listener_ = -1, client_ = -1, server_ = -1;
    std::thread thread_;
    std::atomic<Link> link_{Link::Up};
    std::atomic<unsigned> turns_{0};
    std::atomic<bool> stop_{false};
};
