#pragma once
// The network rig control's own settings, in a small text file beside the panel's three
// configuration files (whose layouts stay as they are):
//   rigctl off
//   port 4532
#include <cstdint>
#include <string>

constexpr const char* kRigSettingsFile = "ZTNET.CFG";
constexpr std::uint16_t kRigDefaultPort = 4532;

struct RigSettings {
    bool enabled = false;
    std::uint16_t port = kRigDefaultPort;
};

// Unknown lines are skipped; a missing or unreadable file gives the defaults (off, 4532).
RigSettings parseRigSettings(const std::string& text);
std::string rigSettingsText(const RigSettings& s);

RigSettings readRigSettings(const std::string& path);
// Replaces the file whole: empty, or why it could not be written (the old file then stays).
std::string writeRigSettings(const std::string& path, const RigSettings& s);
