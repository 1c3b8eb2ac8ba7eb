#pragma once
// Reading and replacing the files the panel keeps. Every read opens without blocking and takes
// only a regular file, up to a size far above any real one, so that a FIFO, a device or an
// endless source in a file's place can neither hang nor exhaust the panel. Every replacement
// writes a new file beside the old one, flushes it to the disk and renames it into place only
// when all of that worked, so that a full disk keeps the old file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// No file the panel reads comes near this; a larger file is read only this far.
constexpr std::size_t kMaxReadBytes = 1 << 20;

enum class ReadStatus {
    Read,
    Missing,     // no such file
    Unreadable,  // there, but it would not open or read (access rights, an I/O error)
    NotAFile,    // a folder, a FIFO, a device or a socket in the file's place
};

struct FileContents {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // why, when not Read
    bool cut = false;    // Read, but the file goes on past the cap
};

// A descriptor for reading a regular file, opened without blocking; -1 when there is none, with
// `reason` (if given) saying why and `status` (if given) which kind of failure.
int openRegularFile(const std::string& path, std::string* reason = nullptr, ReadStatus* status = nullptr);

FileContents readFileContents(const std::string& path, std::size_t cap = kMaxReadBytes);

// The file's bytes, or nullopt when it was not read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);
// The same as text.
std::optional<std::string> readWholeText(const std::string& path);
// A settings file of lines: its whole lines within the read limit. A file past the limit is
// said so on stderr, naming the last line taken.
std::optional<std::string> readSettingsLines(const std::string& path);

// Replaces the file (or, through a symbolic link, the file it names) with the bytes; only a
// regular file is replaced. Empty on success, else why, with the old file left as it was.
std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// replaceFile with one warning line naming the file on standard error when it fails.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
