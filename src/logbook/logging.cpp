// Appending a contact to a logbook file and keeping "./ZTLOG.CFG" and the logbook program in
// step. Both files belong to the logbook program as much as to the panel: they are opened and
// written in place, never replaced, and the panel only ever appends records and rewrites the
// count.
#include "logbook/logging.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>

#include "core/dframe.h"
#include "logbook/rules/logbook_files.h"

namespace {
bool readAt(int fd, long offset, void* p, std::size_t n) {
    for (;;) {
        const ssize_t r = ::pread(fd, p, n, offset);
        if (r < 0 && errno == EINTR) continue;
        return r == static_cast<ssize_t>(n);
    }
}

bool writeAt(int fd, long offset, const void* p, std::size_t n) {
    for (;;) {
        const ssize_t r = ::pwrite(fd, p, n, offset);
        if (r < 0 && errno == EINTR) continue;
        if (r >= 0 && r < static_cast<ssize_t>(n)) errno = ENOSPC;  // a short write: the disk is full
        return r == static_cast<ssize_t>(n);
    }
}

// Files the panel creates get the user's umask.
int openShared(const std::string& path, bool create) {
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), 0666);
}

// A new file appears with its first bytes already in it: written under a name of its own and
// linked into place, so that a crash or a full disk never leaves an empty file, which would
// read as no logbook at all. -1 with errno EEXIST when another program created it first. Where
// the file system has no hard links, the file is created in place.
int createWith(const std::string& path, std::span<const std::uint8_t> head) {
    const std::string temporary = path + ".new" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    int fd = openShared(temporary, true);
    if (fd < 0) return -1;
    if (!writeAt(fd, 0, head.data(), head.size())) {
        const int writeError = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = writeError;
        return -1;
    }
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked == 0) return fd;
    ::close(fd);
    if (linkError != EPERM && linkError != ENOTSUP && linkError != ENOSYS) {
        errno = linkError;
        return -1;
    }
    fd = openShared(path, true);
    if (fd < 0) return -1;
    if (!writeAt(fd, 0, head.data(), head.size())) {
        const int writeError = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = writeError;
        return -1;
    }
    return fd;
}

int createLogbook(const std::string& path) {
    return createWith(path, encodeLogbookHeader({kLogRecordSize, 0}));
}

std::vector<std::string> workingDirectoryNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(".", ec))
        names.push_back(e.path().filename().string());
    return names;
}

// The file that stands for a logbook name with its extension: the one already in the
// working directory whatever its case, else the spelling a new one gets. Empty for a name
// that would leave the working directory.
std::string logbookFileFor(const std::string& name) {
    if (!isPlainFileName(name)) return {};
    if (auto found = matchFileName(workingDirectoryNames(), name)) return *found;
    return canonicalLogbookFileName(name);
}

struct Choice {
    std::string file;  // empty: no usable name
};

// The logbook name an open "./ZTLOG.CFG" holds, without its ".DAT"; empty when it holds none.
std::string configNameAt(int fd) {
    std::uint8_t first8[kLogConfigNameSize]{};
    const ssize_t n = ::pread(fd, first8, sizeof first8, 0);
    return logConfigName(std::span(first8, n > 0 ? static_cast<std::size_t>(n) : 0));
}

// Which logbook to log into, from log_name or "./ZTLOG.CFG"; nothing when ZTLOG.CFG neither
// opens nor can be created. With the logbook program away, a chosen log_name is recorded as
// current for it.
std::optional<Choice> chooseLogbook(const char* log_name, bool programRunning, int year) {
    const bool named = std::strlen(log_name) == 12;
    int fd = openShared(kLogConfigPath, false);
    if (fd >= 0) {
        Choice c;
        if (named) {
            c.file = logbookFileFor(log_name);
        } else {
            const std::string name = configNameAt(fd);
            if (!name.empty()) c.file = logbookFileFor(name + ".DAT");
        }
        if (named && !programRunning && !c.file.empty()) writeAt(fd, 0, c.file.data(), kLogConfigNameSize);
        ::close(fd);
        return c;
    }
    // Only a missing file is created; one that exists but does not open is left alone.
    if (errno != ENOENT) return std::nullopt;
    fd = createWith(kLogConfigPath, newLogConfig(year));
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return Choice{logbookFileFor(defaultLogbookStem(year) + ".DAT")};
}

int refuse(DFrame& d, LogbookGlobals& lb, const char* text) {
    lb.log_update = 1;
    d.platform().dialogs().messageBox(text, d.title(), Buttons::OkCancel);
    return 0;
}

constexpr const char* kCannotOpen = "Unable to open logbook.";
}  // namespace

int logContact(DFrame& d, LogbookGlobals& lb) {
    Desktop& desk = d.platform().desktop();
    const bool running = desk.exists(kLogbookProgramCaption);
    const auto choice = chooseLogbook(lb.log_name, running, d.platform().clock().date().year);
    if (!choice)
        return refuse(
            d, lb,
            (std::string("Unable to open ") + kLogConfigPath + ".\n" + std::strerror(errno) + ".").c_str());
    if (choice->file.empty()) return refuse(d, lb, kCannotOpen);
    const std::string path = "./" + choice->file;

    bool created = false;
    int fd = openShared(path, false);
    if (fd < 0 && errno == ENOENT) {
        fd = createLogbook(path);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) fd = openShared(path, false);  // the logbook program was quicker
    }
    if (fd < 0) return refuse(d, lb, kCannotOpen);

    int count = 0;
    if (!created) {
        std::array<std::uint8_t, kLogbookHeaderSize> head{};
        const bool read = readAt(fd, 0, head.data(), head.size());
        const LogbookHeader h = decodeLogbookHeader(head);
        const AppendCheck check = read ? appendCheck(h.count) : AppendCheck::Unreadable;
        if (check != AppendCheck::Ok) {
            ::close(fd);
            return refuse(d, lb,
                          check == AppendCheck::Full ? "Current logbook is full.\nPlease open a new logbook."
                                                     : "Unable to read logbook.\nPlease open a new logbook.");
        }
        count = h.count;
    }

    d.GetDateTime(1);
    const Stamp utc{d.cyear, d.cmonth, d.cday, d.chour, d.cminute, d.csecond};
    lb.log_data = stampLogRecord(lb.log_data, utc, d.mode, d.pwr_out, d.freq_a);

    // The record before the count: a crash in between leaves a count that claims only
    // records that are there.
    const auto record = encodeLogRecord(lb.log_data);
    const auto newCount = encodeLogbookHeader({kLogRecordSize, count + 1});
    const bool written = writeAt(fd, logbookRecordOffset(count), record.data(), record.size()) &&
                         writeAt(fd, kLogbookCountOffset, &newCount[kLogbookCountOffset], 2);
    const int writeError = errno;
    ::close(fd);
    if (!written)
        return refuse(d, lb,
                      (std::string("Unable to write logbook.\n") + std::strerror(writeError) + ".").c_str());
    d.feedLoggers(lb.log_data);

    d.activateWindow();
    d.setFocus();
    std::error_code ec;
    if (!running && std::filesystem::is_regular_file(kLogbookProgramPath, ec))
        desk.startProgram(kLogbookProgramPath);
    // A program just started reads the logbook itself; these reach only one that was running.
    desk.sendKey(kLogbookProgramCaption, kLogbookReloadKey);
    desk.sendKey(kLogbookProgramCaption, kLogbookEndKey);
    return 1;
}

void changeLogbook(Desktop& desktop, const char* log_name) {
    if (std::strlen(log_name) != 12) return;
    const std::string file = logbookFileFor(log_name);
    if (file.empty()) return;
    const int fd = openShared(kLogConfigPath, false);
    if (fd < 0) return;
    const bool written = writeAt(fd, 0, file.data(), kLogConfigNameSize);
    ::close(fd);
    if (written && desktop.exists(kLogbookProgramCaption))
        desktop.sendCommand(kLogbookProgramCaption, kLogbookSwitchCommand);
}

std::string configuredLogbook() {
    const int fd = openShared(kLogConfigPath, false);
    if (fd < 0) return {};
    const std::string name = configNameAt(fd);
    ::close(fd);
    return name.empty() ? std::string() : name + ".DAT";
}

std::vector<std::string> findLogbooks() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(".", ec))
        if (e.is_regular_file(ec)) files.push_back(e.path().filename().string());
    return logbookNames(std::move(files));
}

int DFrame::LogContact() {
    return logContact(*this, g);
}
