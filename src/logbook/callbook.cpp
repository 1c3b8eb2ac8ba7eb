#include "logbook/callbook.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/file_io.h"

namespace {
constexpr const char* kIndexUnderMount = "/callbk/callbkc.idx";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Read only, and only a regular file: a folder of that name opens too, but holds no callbook.
File openForReading(const std::string& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return File(f);
}

// The files were written as text on a system that ends lines with CR LF: a CR followed by a
// LF reads as the LF alone.
std::size_t readText(std::FILE* f, char* into, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        int c = std::getc(f);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::getc(f);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, f);
        }
        into[got++] = static_cast<char>(c);
    }
    return got;
}

ReadText textReader(std::FILE* f) {
    return [f](char* into, std::size_t n) { return readText(f, into, n); };
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string userName() {
    std::string user = environment("USER");
    if (user.empty())
        if (const passwd* pw = ::getpwuid(::getuid())) user = pw->pw_name;
    return user;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}
}  // namespace

std::vector<std::string> callbookIndexLocations(const std::string& explicitIndex, const std::string& user,
                                                const std::string& home, const FolderEntries& entries) {
    std::vector<std::string> at;
    if (!explicitIndex.empty()) at.push_back(explicitIndex);
    std::vector<std::string> mountFolders;
    if (!user.empty()) {
        mountFolders.push_back("/media/" + user);
        mountFolders.push_back("/run/media/" + user);
    }
    mountFolders.push_back("/mnt");
    for (const std::string& folder : mountFolders) {
        std::vector<std::string> names = entries(folder);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) at.push_back(folder + "/" + name + kIndexUnderMount);
    }
    if (!home.empty()) at.push_back(home + kIndexUnderMount);
    return at;
}

std::vector<std::string> callbookIndexLocations() {
    return callbookIndexLocations(environment("ZT640_CALLBOOK"), userName(), environment("HOME"),
                                  folderEntries);
}

std::optional<std::string> callbookDataName(std::string_view indexName) {
    if (indexName.size() < 3) return std::nullopt;
    std::string name(indexName.substr(0, indexName.size() - 3));
    name += "dat";
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

CallbookResult lookupCallbook(std::string_view callsign, const std::vector<std::string>& locations) {
    const std::string key = callbookForm(callsign);

    std::string indexPath;
    File index;
    for (const std::string& candidate : locations) {
        index = openForReading(candidate);
        if (index) {
            indexPath = candidate;
            break;
        }
    }
    if (!index) return {CallbookOutcome::NoDatabase, {}};

    std::string head(kIndexHeaderSize, '\0');
    head.resize(readText(index.get(), head.data(), head.size()));
    const CallbookIndexHeader header = parseIndexHeader(head);
    const int block = indexBlock(textReader(index.get()), header, key);
    index.reset();

    const std::size_t slash = indexPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : indexPath.substr(0, slash + 1);
    const auto dataName =
        callbookDataName(slash == std::string::npos ? indexPath : indexPath.substr(slash + 1));
    if (!dataName) return {CallbookOutcome::NoDatabase, {}};
    const File data = openForReading(folder + *dataName);
    if (!data) return {CallbookOutcome::NoDatabase, {}};

    if (header.block_size > 0 &&
        std::fseek(data.get(), static_cast<long>(block) * header.block_size, SEEK_SET) != 0)
        return {CallbookOutcome::NotFound, {}};
    const auto entry = searchBlock(textReader(data.get()), header.block_size, key, header.record_length);
    if (!entry) return {CallbookOutcome::NotFound, {}};
    return {CallbookOutcome::Found, *entry};
}
