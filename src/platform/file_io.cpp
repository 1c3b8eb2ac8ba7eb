#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::string lastError() {
    return std::strerror(errno);
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The file a replacement lands on: through a symbolic link, the file it names.
std::string replacedPath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;  // a dangling link: the link itself is replaced
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

int openRegularFile(const std::string& path, std::string* reason, ReadStatus* status) {
    const auto fail = [&](ReadStatus s, std::string why) {
        if (reason) *reason = std::move(why);
        if (status) *status = s;
        return -1;
    };
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                    lastError());
    if (!S_ISREG(st.st_mode)) return fail(ReadStatus::NotAFile, "it is not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable, lastError());
    // Swapped for something else in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadStatus::NotAFile, "it is not a regular file");
    }
    if (status) *status = ReadStatus::Read;
    return fd;
}

FileContents readFileContents(const std::string& path, std::size_t cap) {
    FileContents c;
    const Descriptor file{openRegularFile(path, &c.reason, &c.status)};
    if (file.fd < 0) return c;
    std::uint8_t chunk[16384];
    while (c.bytes.size() < cap) {
        const ssize_t n = ::read(file.fd, chunk, std::min(sizeof chunk, cap - c.bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            c.status = ReadStatus::Unreadable;
            c.reason = lastError();
            c.bytes.clear();
            return c;
        }
        if (n == 0) break;
        c.bytes.insert(c.bytes.end(), chunk, chunk + n);
    }
    if (c.bytes.size() >= cap) {
        std::uint8_t more = 0;
        ssize_t n = 0;
        do n = ::read(file.fd, &more, 1);
        while (n < 0 && errno == EINTR);
        c.cut = n > 0;
    }
    return c;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    FileContents c = readFileContents(path);
    if (c.status != ReadStatus::Read) return std::nullopt;
    return std::move(c.bytes);
}

std::optional<std::string> readWholeText(const std::string& path) {
    const FileContents c = readFileContents(path);
    if (c.status != ReadStatus::Read) return std::nullopt;
    return std::string(c.bytes.begin(), c.bytes.end());
}

std::optional<std::string> readSettingsLines(const std::string& path) {
    const FileContents c = readFileContents(path);
    if (c.status != ReadStatus::Read) return std::nullopt;
    std::string text(c.bytes.begin(), c.bytes.end());
    if (c.cut) {
        // The line the limit falls in is not whole: it is left out with what follows.
        const auto end = text.rfind('\n');
        text.erase(end == std::string::npos ? 0 : end + 1);
        std::fprintf(stderr, "zt640: %s is larger than %zu bytes: what follows line %zu is ignored\n",
                     path.c_str(), kMaxReadBytes,
                     static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    }
    return text;
}

std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string target = replacedPath(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return "it is not a regular file";
    if (!exists && errno != ENOENT) return lastError();

    // Beside the old file, so that the rename stays on one file system.
    std::string temporary;
    int fd = -1;
    for (int n = 0; fd < 0 && n < 100; ++n) {
        temporary = target + ".new" + std::to_string(::getpid()) + "-" + std::to_string(n);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return lastError();
    }
    if (fd < 0) return lastError();
    std::string error;
    if (!writeAll(fd, bytes.data(), bytes.size()) || (exists && ::fchmod(fd, old.st_mode & 07777) != 0) ||
        ::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && error.empty()) error = lastError();
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) error = lastError();
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string error = replaceFile(path, bytes);
    if (error.empty()) return true;
    std::fprintf(stderr, "zt640: could not write %s: %s; the old file is kept\n", path.c_str(),
                 error.c_str());
    return false;
}
