#include "rigctl/rig_settings.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "logbook/rules/logger_feed_settings.h"
#include "platform/file_io.h"
#include "rigctl/rig_access.h"

namespace {
// A whole number from `lowest` to `highest`, written as one.
template <class T>
bool wholeNumber(const std::string& text, T lowest, T highest, T& out) {
    long long v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < lowest || v > highest) return false;
    out = static_cast<T>(v);
    return true;
}

// Why a line is not taken, or nothing when it is.
std::string readLine(const std::string& key, const std::string& value, RigSettings& s) {
    if (key == "rigctl") {
        if (value != "on" && value != "off") return "not \"on\" or \"off\"";
        s.enabled = value == "on";
    } else if (key == "flrig") {
        if (value != "on" && value != "off") return "not \"on\" or \"off\"";
        s.flrig = value == "on";
    } else if (key == "port" || key == "flrig_port") {
        if (!wholeNumber<std::uint16_t>(value, 1, 65535, key == "port" ? s.port : s.flrig_port))
            return "not a port from 1 to 65535";
    } else if (key == "ptt_timeout") {
        if (!wholeNumber(value, 0, kRigMaxPttTimeout, s.ptt_timeout))
            return "not a whole number of seconds from 0 to " + std::to_string(kRigMaxPttTimeout);
    } else if (key == "listen") {
        if (!parseListenAddress(value)) return "not an address written in full (127.0.0.1, 0.0.0.0, ::)";
        s.listen = value;
    } else if (key == "allow") {
        if (!parseAllowedNetwork(value))
            return "not a network written in full with its prefix length (192.168.1.0/24, fd00::/8)";
        s.allow.push_back(value);
    } else {
        return "not a setting of network rig control";
    }
    return {};
}
}  // namespace

RigSettings parseRigSettings(const std::string& text, std::vector<std::string>* problems) {
    RigSettings s;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string key, value, extra;
        if (!(words >> key) || key[0] == '#') continue;
        if (isLoggerFeedKey(key)) {  // the logger feed reads and reports these itself
            s.logger_lines.push_back(line);
            continue;
        }
        words >> value;
        std::string why;
        if (value.empty())
            why = "no value";
        else if (words >> extra && extra[0] != '#')
            why = "more than one value";
        else
            why = readLine(key, value, s);
        if (!why.empty() && problems != nullptr)
            problems->push_back(std::string(kRigSettingsFile) + " line " + std::to_string(number) + " \"" +
                                line + "\" ignored: " + why);
    }
    return s;
}

std::string rigSettingsText(const RigSettings& s) {
    std::string text = "# zt640 network rig control\nrigctl " + std::string(s.enabled ? "on" : "off") +
                       "\nport " + std::to_string(s.port) + "\nptt_timeout " + std::to_string(s.ptt_timeout) +
                       "\nlisten " + s.listen + "\n";
    for (const std::string& net : s.allow) text += "allow " + net + "\n";
    for (const std::string& line : s.logger_lines) text += line + "\n";
    text += "flrig " + std::string(s.flrig ? "on" : "off") + "\nflrig_port " + std::to_string(s.flrig_port) +
            "\n";
    return text;
}

RigSettings readRigSettings(const std::string& path) {
    const auto text = readSettingsLines(path);
    if (!text) return RigSettings{};
    std::vector<std::string> problems;
    const RigSettings s = parseRigSettings(*text, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "zt640: %s\n", p.c_str());
    return s;
}

std::string writeRigSettings(const std::string& path, const RigSettings& s) {
    const std::string text = rigSettingsText(s);
    return replaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
