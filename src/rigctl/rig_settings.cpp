#include "rigctl/rig_settings.h"

#include <QHostAddress>
#include <charconv>
#include <sstream>

#include "platform/file_io.h"
#include "rigctl/rig_access.h"

RigSettings parseRigSettings(const std::string& text) {
    RigSettings s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, value;
        if (!(words >> key >> value) || key[0] == '#') continue;
        if (key == "rigctl") {
            if (value == "on") s.enabled = true;
            if (value == "off") s.enabled = false;
        } else if (key == "flrig") {
            if (value == "on") s.flrig = true;
            if (value == "off") s.flrig = false;
        } else if (key == "port" || key == "flrig_port") {
            unsigned port = 0;
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec == std::errc() && p == value.data() + value.size() && port >= 1 && port <= 65535)
                (key == "port" ? s.port : s.flrig_port) = static_cast<std::uint16_t>(port);
        } else if (key == "ptt_timeout") {
            int seconds = 0;
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (ec == std::errc() && p == value.data() + value.size() && seconds >= 0 &&
                seconds <= kRigMaxPttTimeout)
                s.ptt_timeout = seconds;
        } else if (key == "listen") {
            if (!QHostAddress(QString::fromStdString(value)).isNull()) s.listen = value;
        } else if (key == "allow") {
            if (parseAllowedNetwork(value)) s.allow.push_back(value);
        }
    }
    return s;
}

std::string rigSettingsText(const RigSettings& s) {
    std::string text = "# zt640 network rig control\nrigctl " + std::string(s.enabled ? "on" : "off") +
                       "\nport " + std::to_string(s.port) + "\nptt_timeout " + std::to_string(s.ptt_timeout) +
                       "\nlisten " + s.listen + "\n";
    for (const std::string& net : s.allow) text += "allow " + net + "\n";
    text += "flrig " + std::string(s.flrig ? "on" : "off") + "\nflrig_port " + std::to_string(s.flrig_port) +
            "\n";
    return text;
}

RigSettings readRigSettings(const std::string& path) {
    const auto text = readWholeText(path);
    return text ? parseRigSettings(*text) : RigSettings{};
}

std::string writeRigSettings(const std::string& path, const RigSettings& s) {
    const std::string text = rigSettingsText(s);
    return replaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
