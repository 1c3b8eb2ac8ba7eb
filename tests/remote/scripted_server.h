#pragma once
// A server on a loopback port that plays a script on each connection it accepts, one at a
// time: what a misbehaving serial server or a far end that is not the radio would send.
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "support/loopback.h"

class ScriptedServer {
public:
    // Plays connection number `index` (0 first) on `fd`; returns when done or when `stopping`
    // is set. The connection is closed afterwards.
    using Script = std::function<void(int fd, int index, const std::atomic<bool>& stopping)>;

    explicit ScriptedServer(Script script) : script_(std::move(script)) {
        listener_ = listenOnLoopback(port);
        thread_ = std::thread([this] { run(); });
    }
    ~ScriptedServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::uint16_t port = 0;
    int accepted() const { return accepted_; }

    // Script pieces.
    static bool sendAll(int fd, const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Waits `ms`, reading and dropping what the client sends; false once the client is gone or
    // the server stops.
    static bool idle(int fd, int ms, const std::atomic<bool>& stopping) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        char buf[512];
        while (!stopping && std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2) > 0 && ::recv(fd, buf, sizeof buf, MSG_DONTWAIT) == 0) return false;
        }
        return !stopping;
    }

private:
    void run() {
        while (!stop_) {
            pollfd l{listener_, POLLIN, 0};
            if (::poll(&l, 1, 5) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            script_(fd, accepted_++, stop_);
            ::close(fd);
        }
    }

    Script script_;
    int listener_ = -1;
    std::thread thread_;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stop_{false};
};
