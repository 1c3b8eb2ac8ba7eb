#pragma once
// The network rig control's own settings, in a small text file beside the panel's three
// configuration files (whose layouts stay as they are):
//   rigctl off
//   port 4532
//   ptt_timeout 600           seconds a push-to-talk held over the network may last; 0: no limit
//   listen 127.0.0.1          the address to listen on (0.0.0.0: every IPv4 interface, :: every IPv6 one)
//   allow 192.168.1.0/24      networks whose programs are served besides this machine's
//   flrig off                 flrig's XML-RPC for fldigi, WSJT-X and others (same listen and allow)
//   flrig_port 12345
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kRigSettingsFile = "ZTNET.CFG";
constexpr std::uint16_t kRigDefaultPort = 4532;
constexpr std::uint16_t kFlrigDefaultPort = 12345;  // flrig's own
constexpr int kRigDefaultPttTimeout = 600;
constexpr int kRigMaxPttTimeout = 86400;

struct RigSettings {
    bool enabled = false;
    std::uint16_t port = kRigDefaultPort;
    int ptt_timeout = kRigDefaultPttTimeout;
    std::string listen = "127.0.0.1";
    std::vector<std::string> allow;         // each a valid NETWORK/BITS
    std::vector<std::string> logger_lines;  // the logger feed's lines, kept as they are
    bool flrig = false;
    std::uint16_t flrig_port = kFlrigDefaultPort;
};

// Unknown lines and bad values (a listen line that is no address written in full, an allow
// line that is no network) are skipped, each with a line in `problems` naming it; a missing or
// unreadable file gives the defaults (off, 4532, 600, 127.0.0.1, no allow lines).
RigSettings parseRigSettings(const std::string& text, std::vector<std::string>* problems = nullptr);
std::string rigSettingsText(const RigSettings& s);

// The file's settings; what is wrong with it, one line each, on stderr.
RigSettings readRigSettings(const std::string& path);
// Replaces the file whole: empty, or why it could not be written (the old file then stays).
std::string writeRigSettings(const std::string& path, const RigSettings& s);
