#pragma once
// A TCP relay on a loopback port that holds every byte for half the added round trip in each
// direction before passing it on: a slow network between the panel and ser2net.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <thread>

#include "support/loopback.h"

class DelayRelay {
public:
    DelayRelay(std::uint16_t target, int roundTripMs) : target_(target), halfMs_(roundTripMs / 2) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(0);
        socklen_t len = sizeof a;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~DelayRelay() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::uint16_t port = 0;

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
    };
    static sockaddr_in loopback(std::uint16_t p) { return loopbackAddress(p); }
    static void noDelay(int fd) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    // One connection at a time, each relayed until either end closes.
    void run() {
        while (!stop_) {
            pollfd l{listener_, POLLIN, 0};
            if (::poll(&l, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in t = loopback(target_);
            if (client < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&t), sizeof t) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            noDelay(client);
            noDelay(server);
            relay(client, server);
            ::close(client);
            ::close(server);
        }
    }
    void relay(int client, int server) {
        std::deque<Chunk> up, down;  // to the server, to the client
        char buf[4096];
        while (!stop_) {
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            ::poll(p, 2, 1);
            const auto now = Clock::now();
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP))) continue;
                const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
                if (n <= 0) return;
                (i == 0 ? up : down)
                    .push_back({now + std::chrono::milliseconds(halfMs_), std::string(buf, n)});
            }
            for (auto* q : {&up, &down}) {
                const int to = q == &up ? server : client;
                while (!q->empty() && q->front().due <= Clock::now()) {
                    if (::write(to, q->front().bytes.data(), q->front().bytes.size()) < 0) return;
                    q->pop_front();
                }
            }
        }
    }

    std::uint16_t target_;
    int halfMs_;
    int listener_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};
