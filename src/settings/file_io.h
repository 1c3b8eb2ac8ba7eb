#pragma once
// Whole-file reads and atomic replacement for the configuration files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// No configuration file comes near this; a larger file is read only this far.
constexpr std::size_t kMaxReadBytes = 1 << 20;

// The file's bytes (at most kMaxReadBytes), or nullopt when it does not open.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

// Replaces the file with the bytes: the old file stays until the new one is complete. On
// failure writes one warning line naming the file to standard error and returns false.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
