#pragma once
// Where logged contacts go, from lines of ZTNET.CFG:
//   wsjtx_udp 127.0.0.1:2237      WSJT-X's messages (heartbeat, QSO logged, logged ADIF)
//   wsjtx_udp 239.255.0.1:2237    a multicast group: every logger that joined it gets a copy
//   adif_udp 127.0.0.1:2333       the bare ADIF record, as N1MM Logger+ and xlog take it
//   adif_udp [::1]:2333           an IPv6 address goes in brackets
// Each may repeat; no line, nothing is sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LoggerDestination {
    std::string address;  // an IPv4 or IPv6 address in its text form, without brackets
    std::uint16_t port = 0;
    bool ipv6 = false;
    bool multicast = false;
    std::string text;  // as the line gave it: "127.0.0.1:2237"
    bool operator==(const LoggerDestination&) const = default;
};

struct LoggerFeedSettings {
    std::vector<LoggerDestination> wsjtx, adif;  // each destination once
    std::vector<std::string> problems;           // one line for each line ignored
    bool empty() const { return wsjtx.empty() && adif.empty(); }
};

// The keys of these lines: a rewrite of the file keeps such lines as they are.
bool isLoggerFeedKey(std::string_view key);

// "HOST:PORT" with HOST an IPv4 address, "localhost" or an IPv6 address in brackets, PORT
// 1..65535; nothing for anything else.
bool parseLoggerDestination(std::string_view text, LoggerDestination& out);

// The lines of the file's text that are this feed's; others are left to their own readers.
LoggerFeedSettings parseLoggerFeedSettings(const std::string& text, std::string_view fileName);
