/*
 * Carries bytes between the pseudo-terminal's master side and the simulator. start opens both ends
 * and launches run, which feeds input to the simulator, advances its clock by real elapsed time
 * and writes its output at line speed. The simulator is shared with withSim callers and is touched
 * only under mutex_, while terminal reads and writes happen outside it.
 */
#include "sim/pty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPollMs = 2;
constexpr double kBytesPerMs = 0.96;     // 9600 baud, 10 bits a byte
constexpr std::size_t kWriteAhead = 64;  // bytes taken from the radio before the line takes them

bool makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    t.c_cflag |= CLOCAL | CREAD;
    // With VMIN and VTIME both zero a read returns at once, with or without data.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

PtyHost::PtyHost(SimOptions options) : sim_(std::move(options)) {}

PtyHost::~PtyHost() {
    stop();
}

bool PtyHost::start() {
    if (running()) return true;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
    char name[256] = {};
    if (ttyname_r(slave, name, sizeof name) != 0 || !makeRaw(slave) || !makeRaw(master)) {
        close(master);
        close(slave);
        return false;
    }
    // A full terminal buffer makes write fail instead of blocking, so the thread keeps checking
    // stopping_ and stop can join it.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    master_ = master;
    slaveHold_ = slave;
    path_ = name;
    // Cleared before the thread starts, so the host can be started again after a stop.
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// The join comes before the close because run uses master_ without a lock. A second call finds
// nothing left to do.
void PtyHost::stop() {
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.join();
    }
    closeSlaveHold();
    if (master_ >= 0) close(master_);
    master_ = -1;
}

void PtyHost::closeSlaveHold() {
    // The exchange hands the descriptor to one caller only, so it is closed once even if a panel
    // scenario and stop overlap.
    const int fd = slaveHold_.exchange(-1);
    if (fd >= 0) close(fd);
}

void PtyHost::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long carryUs = 0;
    double credit = 0.0;
    std::vector<std::uint8_t> pending;
    std::uint8_t in[256];
    while (!stopping_) {
        pollfd p{master_, POLLIN, 0};
        const int ready = poll(&p, 1, kPollMs);
        ssize_t got = 0;
        if (ready > 0 && (p.revents & POLLIN))
            got = read(master_, in, sizeof in);
        else if (ready > 0)
            usleep(kPollMs * 1000);  // hung up: nobody holds the slave side

        const auto now = Clock::now();
        carryUs += std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
        last = now;
        const int ms = static_cast<int>(carryUs / 1000);
        // The remainder carries over: passes of 2400 us advance 2, 2, then 3 ms.
        carryUs %= 1000;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A failed read leaves got at -1 and the loop does not run.
            for (ssize_t i = 0; i < got; ++i) sim_.receive(in[i]);
            sim_.advance(ms);
            while (pending.size() < kWriteAhead && sim_.hasOutput())
                pending.push_back(static_cast<std::uint8_t>(sim_.popOutput()));
        }
        // Pace the output like the radio's 9600-baud line.
        credit = std::min(credit + ms * kBytesPerMs, static_cast<double>(kWriteAhead));
        // Two milliseconds earn 1.92 bytes of credit, so one byte goes out and 0.92 is kept.
        const auto n = std::min(pending.size(), static_cast<std::size_t>(credit));
        if (n > 0) {
            const ssize_t put = write(master_, pending.data(), n);
            if (put > 0) {
                // Only bytes the terminal took are removed and charged; the rest are retried on a
                // later pass.
                pending.erase(pending.begin(), pending.begin() + put);
                credit -= static_cast<double>(put);
            }
        }
    }
}
