#include "platform/serial_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/line_settings.h"

namespace {

bool isGoneError(int err) {
    return err == EIO || err == ENXIO || err == ENODEV || err == EBADF;
}

}  // namespace

PosixSerialDevice::~PosixSerialDevice() {
    close();
}

bool PosixSerialDevice::open(const std::string& device, int rxQueue, int txQueue) {
    close();
    rxQueue_ = rxQueue;
    txQueue_ = txQueue;
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    fd_ = fd;
    device_ = device;
    lost_ = false;
    // A pseudo-terminal starts in cooked mode with echo: no byte may cross before raw mode.
    termios tio{};
    if (::tcgetattr(fd_, &tio) == 0) {
        tio = rawTermios(tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    return true;
}

bool PosixSerialDevice::apply(const std::string& settings) {
    if (fd_ < 0) return false;
    const auto ls = parseLineSettings(settings);
    if (!ls) return false;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return false;
    tio = lineTermios(tio, *ls);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        noteError(errno);
        return false;
    }
    return true;
}

void PosixSerialDevice::write(int byte) {
    if (fd_ < 0 || lost_) return;
    const unsigned char b = static_cast<unsigned char>(byte & 0xFF);
    ssize_t n;
    do {
        n = ::write(fd_, &b, 1);
    } while (n < 0 && errno == EINTR);
    // A full output queue (EAGAIN) drops the byte; the protocol above notices the missing answer.
    if (n < 0) noteError(errno);
}

void PosixSerialDevice::writeBlock(const unsigned char* bytes, int length) {
    // One call into the line discipline for a whole frame; a full output queue drops the rest,
    // as it drops a single byte.
    while (length > 0 && fd_ >= 0 && !lost_) {
        const ssize_t n = ::write(fd_, bytes, static_cast<std::size_t>(length));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) noteError(errno);
            return;
        }
        bytes += n;
        length -= static_cast<int>(n);
    }
}

// Up to `size` bytes of the receive queue; 0 when none is waiting or the line is gone.
int PosixSerialDevice::readInto(unsigned char* buffer, std::size_t size) {
    if (fd_ < 0 || lost_) return 0;
    ssize_t n;
    do {
        n = ::read(fd_, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n > 0) return static_cast<int>(n);
    if (n < 0) {
        noteError(errno);
    } else {
        // With VMIN=0 an empty queue reads as 0 bytes, and so does a hung-up tty: tell them apart.
        checkHangup();
    }
    return 0;
}

int PosixSerialDevice::read() {
    unsigned char b = 0;
    return readInto(&b, 1) == 1 ? b : -1;
}

int PosixSerialDevice::readFirstDiscardingRest() {
    // One read takes the whole queue (a tick's worth of telemetry at 9600 baud is some fifty
    // bytes) and drops what follows the first byte, as a flush would, without a second call
    // into the line discipline. A longer backlog is flushed as before.
    unsigned char queue[256];
    const int n = readInto(queue, sizeof queue);
    if (n <= 0) return -1;
    if (n == static_cast<int>(sizeof queue)) discard(true, false);
    return queue[0];
}

void PosixSerialDevice::discard(bool rx, bool tx) {
    if (fd_ < 0 || (!rx && !tx)) return;
    ::tcflush(fd_, rx && tx ? TCIOFLUSH : rx ? TCIFLUSH : TCOFLUSH);
}

void PosixSerialDevice::clearErrors() {
    if (fd_ < 0) return;
    if (::fcntl(fd_, F_GETFD) < 0) {
        noteError(errno);
        return;
    }
    checkHangup();
}

void PosixSerialDevice::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    lost_ = false;
}

void PosixSerialDevice::waitReadable(int ms) {
    if (ms < 0) ms = 0;
    if (fd_ < 0 || lost_) {
        // Nothing can arrive; still sleep, so that a caller's wait loop does not spin.
        ::poll(nullptr, 0, ms);
        return;
    }
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, ms);
    if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) lost_ = true;
}

void PosixSerialDevice::noteError(int err) {
    if (isGoneError(err)) lost_ = true;
}

void PosixSerialDevice::checkHangup() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lost_ = true;
}
