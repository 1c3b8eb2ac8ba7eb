#include "logbook/rules/logger_feed_settings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {
constexpr std::string_view kWsjtxKey = "wsjtx_udp", kAdifKey = "adif_udp";

bool parsePort(std::string_view s, std::uint16_t& port) {
    unsigned v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 1 || v > 65535) return false;
    port = static_cast<std::uint16_t>(v);
    return true;
}
}  // namespace

bool isLoggerFeedKey(std::string_view key) {
    return key == kWsjtxKey || key == kAdifKey;
}

bool parseLoggerDestination(std::string_view text, LoggerDestination& out) {
    LoggerDestination d;
    d.text = std::string(text);
    std::string_view host, port;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
        d.ipv6 = true;
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string_view::npos) return false;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (!parsePort(port, d.port)) return false;
    d.address = host == "localhost" && !d.ipv6 ? "127.0.0.1" : std::string(host);
    unsigned char bytes[16];
    if (inet_pton(d.ipv6 ? AF_INET6 : AF_INET, d.address.c_str(), bytes) != 1) return false;
    d.multicast = d.ipv6 ? bytes[0] == 0xff : (bytes[0] & 0xf0) == 0xe0;
    out = d;
    return true;
}

LoggerFeedSettings parseLoggerFeedSettings(const std::string& text, std::string_view fileName) {
    LoggerFeedSettings s;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string key, value, extra;
        if (!(words >> key) || !isLoggerFeedKey(key)) continue;
        words >> value >> extra;
        LoggerDestination d;
        if (!extra.empty() || !parseLoggerDestination(value, d)) {
            s.problems.push_back(std::string(fileName) + " line " + std::to_string(number) + ": \"" + line +
                                 "\" ignored: " + key + " takes one ADDRESS:PORT, e.g. " + key +
                                 " 127.0.0.1:" + (key == kWsjtxKey ? "2237" : "2333"));
            continue;
        }
        auto& list = key == kWsjtxKey ? s.wsjtx : s.adif;
        const auto same = [&](const LoggerDestination& o) {
            return o.address == d.address && o.port == d.port;
        };
        if (std::none_of(list.begin(), list.end(), same)) list.push_back(d);
    }
    return s;
}
