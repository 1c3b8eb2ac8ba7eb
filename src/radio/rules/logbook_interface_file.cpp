#include "radio/rules/logbook_interface_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {
void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void put32(std::uint8_t* p, i32 v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

bool readAt(int fd, int offset, std::uint8_t* p, int n) {
    for (;;) {
        const ssize_t r = ::pread(fd, p, static_cast<size_t>(n), offset);
        if (r < 0 && errno == EINTR) continue;
        return r == n;
    }
}

bool writeAt(int fd, int offset, const std::uint8_t* p, int n) {
    for (;;) {
        const ssize_t r = ::pwrite(fd, p, static_cast<size_t>(n), offset);
        if (r < 0 && errno == EINTR) continue;
        return r == n;
    }
}

// A write lock on the busy word, never waited for: a partner holding it has the file.
enum class WordLock { Taken, Held, None };  // None: the file system offers no locks

WordLock lockBusyWord(int fd, short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = kLogiBusy;
    l.l_len = 2;
    for (;;) {
        if (::fcntl(fd, F_SETLK, &l) == 0) return WordLock::Taken;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EACCES ? WordLock::Held : WordLock::None;
    }
}
}  // namespace

std::string logiFileName(int com_port) {
    char name[32];
    std::snprintf(name, sizeof name, "./ZT640_%02d.DAT", com_port);
    return name;
}

std::array<std::uint8_t, kLogiFileSize> logiOpeningImage(i32 freq_a, i32 freq_b, int mode) {
    std::array<std::uint8_t, kLogiFileSize> b{};
    put16(&b[kLogiBusy], 1);
    put32(&b[kLogiFreqA], freq_a);
    put32(&b[kLogiFreqB], freq_b);
    put16(&b[kLogiMode], mode);
    return b;
}

int logiFrequencyFields(int letter, int vfo) {
    if (vfo == vfo::Simplex) return kLogiPendingA | kLogiPendingB;
    return letter == 'R' ? kLogiPendingA : kLogiPendingB;
}

bool logiFrequencyRequest(i32 hz) {
    return hz >= 30000 && hz <= 30000000;
}

bool logiModeRequest(int mode) {
    return mode >= 1 && mode <= 5;
}

int logiRead16(int fd, int offset) {
    std::uint8_t b[2];
    if (!readAt(fd, offset, b, 2)) return 0;
    return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

i32 logiRead32(int fd, int offset) {
    std::uint8_t b[4];
    if (!readAt(fd, offset, b, 4)) return 0;
    const std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<i32>(u);
}

bool logiWrite16(int fd, int offset, int value) {
    std::uint8_t b[2];
    put16(b, value);
    return writeAt(fd, offset, b, 2);
}

bool logiWrite32(int fd, int offset, i32 value) {
    std::uint8_t b[4];
    put32(b, value);
    return writeAt(fd, offset, b, 4);
}

bool logiClaimBusy(int fd) {
    // Without locks the claim goes on with the word alone.
    const WordLock lock = lockBusyWord(fd, F_WRLCK);
    if (lock == WordLock::Held) return false;
    const bool claimed = logiRead16(fd, kLogiBusy) == 0 && logiWrite16(fd, kLogiBusy, 1);
    if (lock == WordLock::Taken) lockBusyWord(fd, F_UNLCK);
    return claimed;
}

void logiReleaseBusy(int fd) {
    logiWrite16(fd, kLogiBusy, 0);
}
