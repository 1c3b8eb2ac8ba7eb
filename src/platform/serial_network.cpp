#include "platform/serial_network.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace {
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kDrainLimit = 65536;   // a flush never reads more than this at once
constexpr std::size_t kTxLimit = 65536;      // unsent bytes beyond this are dropped, like a full queue
constexpr std::size_t kSettleBytes = 16384;  // held while a connection settles; more waits in the socket

SocketAddresses addressesOf(const addrinfo* list) {
    SocketAddresses out;
    for (const addrinfo* a = list; a; a = a->ai_next) {
        const auto* p = reinterpret_cast<const unsigned char*>(a->ai_addr);
        out.emplace_back(p, p + a->ai_addrlen);
    }
    return out;
}

std::optional<SocketAddresses> resolve(const RemotePort& r, bool numericOnly) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : 0);
    addrinfo* list = nullptr;
    if (::getaddrinfo(r.host.c_str(), std::to_string(r.port).c_str(), &hints, &list) != 0)
        return std::nullopt;
    auto out = addressesOf(list);
    ::freeaddrinfo(list);
    return out;
}

int familyOf(const std::vector<unsigned char>& address) {
    return reinterpret_cast<const sockaddr*>(address.data())->sa_family;
}

// A dead link (the far site's power or cable gone, so nothing resets the connection) shows as
// an error within seconds instead of the kernel's two hours.
void configureSocket(int fd) {
    const int on = 1, idle = 5, interval = 2, count = 3, userTimeoutMs = 10000;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
}
}  // namespace

SocketAddresses orderForConnecting(const SocketAddresses& addresses) {
    SocketAddresses first, other;
    for (const auto& a : addresses) {
        if (a.size() < sizeof(sockaddr)) continue;
        (first.empty() || familyOf(a) == familyOf(first.front()) ? first : other).push_back(a);
    }
    SocketAddresses out;
    for (std::size_t i = 0; i < std::max(first.size(), other.size()); ++i) {
        if (i < first.size()) out.push_back(first[i]);
        if (i < other.size()) out.push_back(other[i]);
    }
    return out;
}

// Filled by the resolver thread, which may outlive the device (a name server that does not
// answer): both hold it.
struct NetworkSerialDevice::Resolution {
    std::mutex mutex;
    bool done = false;
    SocketAddresses addresses;
};

NetworkSerialDevice::~NetworkSerialDevice() {
    close();
}

bool NetworkSerialDevice::open(const std::string& name, int, int) {
    close();
    const auto remote = parseRemotePort(name);
    if (!remote) return false;
    remote_ = *remote;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    if (auto numeric = resolve(remote_, true)) {
        addresses_ = orderForConnecting(*numeric);
        state_ = State::Connecting;
        if (!startAttempt()) {
            state_ = State::Closed;
            return false;
        }
        return true;
    }
    resolution_ = std::make_shared<Resolution>();
    std::thread([r = resolution_, remote = remote_, resolver = resolver_] {
        auto found = resolver ? resolver(remote.host, remote.port) : resolve(remote, false);
        std::lock_guard<std::mutex> lock(r->mutex);
        if (found) r->addresses = orderForConnecting(*found);
        r->done = true;
    }).detach();
    state_ = State::Resolving;
    return true;
}

// Starts a connection to the next address: false when none could be started. One that is
// made at once is taken, and the connection is open.
bool NetworkSerialDevice::startAttempt() {
    while (!addresses_.empty()) {
        const std::vector<unsigned char> address = std::move(addresses_.front());
        addresses_.erase(addresses_.begin());
        const auto* sa = reinterpret_cast<const sockaddr*>(address.data());
        const int fd = ::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        configureSocket(fd);
        if (::connect(fd, sa, static_cast<socklen_t>(address.size())) == 0) {
            closeAttempts();
            fd_ = fd;
            connectionMade();
            return true;
        }
        if (errno == EINPROGRESS) {
            attempts_.push_back(fd);
            nextAttempt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAttemptDelayMs);
            return true;
        }
        ::close(fd);
    }
    return false;
}

// The attempts under way: the first one made is taken, the others are let go; the next
// address is started when its delay is over or nothing else is under way.
void NetworkSerialDevice::connecting() {
    std::vector<pollfd> polled;
    for (const int fd : attempts_) polled.push_back({fd, POLLOUT, 0});
    if (!polled.empty()) ::poll(polled.data(), polled.size(), 0);
    for (const pollfd& p : polled) {
        if (p.revents == 0) continue;
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &err, &len);
        attempts_.erase(std::find(attempts_.begin(), attempts_.end(), p.fd));
        if (err == 0) {
            closeAttempts();
            fd_ = p.fd;
            connectionMade();
            return;
        }
        ::close(p.fd);
    }
    if (expired()) {
        loseConnection();
        return;
    }
    const bool due = attempts_.empty() || std::chrono::steady_clock::now() >= nextAttempt_;
    if (due && !addresses_.empty()) startAttempt();
    if (state_ == State::Connecting && attempts_.empty() && addresses_.empty()) loseConnection();
}

void NetworkSerialDevice::closeAttempts() {
    for (const int fd : attempts_) ::close(fd);
    attempts_.clear();
}

void NetworkSerialDevice::connectionMade() {
    state_ = State::Open;
    settled_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    settleEnded_ = false;
    if (remote_.rfc2217) tx_ = telnet_.greeting();
    tx_ += early_;
    early_.clear();
    flush();
}

bool NetworkSerialDevice::apply(const std::string& settings) {
    if (state_ == State::Closed) return false;
    const auto ls = parseLineSettings(settings);
    if (!ls) return false;
    if (!remote_.rfc2217) return true;
    settings_ = *ls;
    settingsSent_ = false;
    sendSettings();
    return true;
}

void NetworkSerialDevice::sendSettings() {
    if (settingsSent_ || !settings_ || state_ != State::Open || !telnet_.comPortAccepted()) return;
    settingsSent_ = true;
    send(lineSettingCommands(*settings_));
}

void NetworkSerialDevice::write(int byte) {
    const std::string bytes =
        remote_.rfc2217 ? telnetData(byte) : std::string(1, static_cast<char>(byte & 0xFF));
    if (state_ == State::Resolving || state_ == State::Connecting) {
        progress();
        if (state_ != State::Open) {
            if (early_.size() + bytes.size() <= kEarlyBytes) early_ += bytes;
            return;
        }
    }
    if (state_ == State::Open) send(bytes);
}

int NetworkSerialDevice::read() {
    if (rx_.empty() || withheld()) progress();
    if (rx_.empty() || withheld()) return -1;
    const int b = rx_.front();
    rx_.pop_front();
    return b;
}

void NetworkSerialDevice::discard(bool rx, bool tx) {
    if (tx) early_.clear();
    if (state_ != State::Open) return;
    if (rx) {
        rx_.clear();
        pump(true);
    }
    if (remote_.rfc2217 && telnet_.comPortAccepted()) send(purgeCommand(rx, tx));
}

void NetworkSerialDevice::clearErrors() {
    progress();
}

void NetworkSerialDevice::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    closeAttempts();
    state_ = State::Closed;
    resolution_.reset();
    addresses_.clear();
    rx_.clear();
    tx_.clear();
    early_.clear();
    telnet_ = TelnetReceiver();
    settings_.reset();
    settingsSent_ = false;
}

void NetworkSerialDevice::waitReadable(int ms) {
    if (ms < 0) ms = 0;
    progress();
    if (!rx_.empty() && !withheld()) return;
    const auto msUntil = [](std::chrono::steady_clock::time_point t) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(t - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<long long>(0, left.count())) + 1;
    };
    if (state_ == State::Connecting) {
        std::vector<pollfd> polled;
        for (const int fd : attempts_) polled.push_back({fd, POLLOUT, 0});
        if (!addresses_.empty()) ms = std::min(ms, msUntil(nextAttempt_));
        ::poll(polled.data(), polled.size(), ms);
        progress();
        return;
    }
    if (fd_ < 0 || state_ != State::Open) {
        ::poll(nullptr, 0, state_ == State::Resolving ? std::min(ms, 1) : ms);
        progress();
        return;
    }
    if (settling()) ms = std::min(ms, msUntil(settled_));
    pollfd p{fd_, static_cast<short>(POLLIN | (tx_.empty() ? 0 : POLLOUT)), 0};
    ::poll(&p, 1, ms);
    progress();
}

bool NetworkSerialDevice::expired() const {
    return std::chrono::steady_clock::now() >= deadline_;
}

bool NetworkSerialDevice::settling() const {
    return state_ == State::Open && std::chrono::steady_clock::now() < settled_;
}

void NetworkSerialDevice::progress() {
    if (state_ == State::Resolving) {
        bool done = false;
        {
            std::lock_guard<std::mutex> lock(resolution_->mutex);
            if (resolution_->done) {
                done = true;
                addresses_ = std::move(resolution_->addresses);
            }
        }
        if (done) {
            resolution_.reset();
            state_ = State::Connecting;
            if (!startAttempt()) loseConnection();
        } else if (expired()) {
            loseConnection();
        }
    }
    if (state_ == State::Connecting) connecting();
    if (state_ == State::Open && !settleEnded_ && !settling()) endSettling();
    if (state_ == State::Open) {
        flush();
        // While the connection settles its bytes wait, and its end is looked for behind them.
        if (state_ == State::Open && (rx_.empty() || (settling() && rx_.size() < kSettleBytes))) pump(false);
    }
}

// The settling time is over: what it brought counts only if the connection is still there
// behind it, looked at once more now (a window held up meanwhile has not looked).
void NetworkSerialDevice::endSettling() {
    settleEnded_ = true;
    std::size_t before = 0;
    do {
        before = rx_.size();
        pump(false);
    } while (state_ == State::Open && rx_.size() != before && rx_.size() < kSettleBytes);
}

void NetworkSerialDevice::pump(bool drain) {
    std::size_t taken = 0;
    char buf[kReadChunk];
    while (state_ == State::Open) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            loseConnection();
            return;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        std::string in(buf, static_cast<std::size_t>(n)), data, reply;
        if (remote_.rfc2217) {
            telnet_.feed(in, data, reply);
            if (telnet_.overrun()) {  // a subnegotiation without an end: the link is as good as lost
                loseConnection();
                return;
            }
            if (!reply.empty()) send(reply);
            sendSettings();
            if (state_ != State::Open) return;  // the answer found the connection gone: so are its bytes
        } else {
            data = std::move(in);
        }
        if (!drain) rx_.insert(rx_.end(), data.begin(), data.end());
        taken += static_cast<std::size_t>(n);
        if (!drain || taken >= kDrainLimit) return;
    }
}

void NetworkSerialDevice::send(const std::string& bytes) {
    if (state_ != State::Open) return;
    if (tx_.size() + bytes.size() <= kTxLimit) tx_ += bytes;
    flush();
}

void NetworkSerialDevice::flush() {
    while (state_ == State::Open && !tx_.empty()) {
        const ssize_t n = ::send(fd_, tx_.data(), tx_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            tx_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        loseConnection();
    }
}

void NetworkSerialDevice::loseConnection() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    closeAttempts();
    state_ = State::Lost;
    resolution_.reset();
    addresses_.clear();
    rx_.clear();
    tx_.clear();
    early_.clear();
}
