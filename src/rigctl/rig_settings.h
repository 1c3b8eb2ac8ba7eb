#pragma once
// The network rig control's own settings, in a small text file beside the panel's three
// configuration files (whose layouts stay as they are):
//   rigctl off
//   port 4532
//   ptt_timeout 600      seconds a push-to-talk held over the network may last; 0: no limit
#include <cstdint>
#include <string>

constexpr const char* kRigSettingsFile = "ZTNET.CFG";
constexpr std::uint16_t kRigDefaultPort = 4532;
constexpr int kRigDefaultPttTimeout = 600;
constexpr int kRigMaxPttTimeout = 86400;

struct RigSettings {
    bool enabled = false;
    std::uint16_t port = kRigDefaultPort;
    int ptt_timeout = kRigDefaultPttTimeout;
};

// Unknown lines and bad values are skipped; a missing or unreadable file gives the defaults
// (off, 4532, 600).
RigSettings parseRigSettings(const std::string& text);
std::string rigSettingsText(const RigSettings& s);

RigSettings readRigSettings(const std::string& path);
// Replaces the file whole; false (and a line on standard error) when it cannot be written.
bool writeRigSettings(const std::string& path, const RigSettings& s);
