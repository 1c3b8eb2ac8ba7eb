#include "windows/help_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/file_io.h"

namespace fs = std::filesystem;

void installHelpFiles(const std::string& shareDir) {
    if (shareDir.empty()) return;
    for (const char* name : kHelpFileNames) {
        std::error_code ec;
        const fs::path from = fs::path(shareDir) / name;
        if (fs::exists(name, ec) || !fs::is_regular_file(from, ec)) continue;
        // A failed copy (a full disk) leaves the help missing, as it was, rather than an empty
        // file that would stand for it from then on; the panel works without it.
        const FileContents help = readFileContents(from.string());
        if (help.status != ReadStatus::Read) continue;
        if (const std::string why = replaceFile(name, help.bytes); !why.empty())
            std::fprintf(stderr, "zt640: could not install %s: %s\n", name, why.c_str());
    }
}

std::string findShareDir(const std::string& programDir) {
    const fs::path dir(programDir);
    for (const fs::path& candidate : {dir / "share", dir / ".." / "share" / "zt640", dir / ".." / "share"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / kHelpFileNames[0], ec))
            return candidate.lexically_normal().string();
    }
    return {};
}

std::optional<std::string> readTextFile(const std::string& path) {
    const auto read = readWholeText(path);
    if (!read) return std::nullopt;
    const std::string& raw = *read;
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text.push_back(raw[i]);
    }
    return text;
}
