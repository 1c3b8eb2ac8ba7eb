#include "rigctl/rig_settings.h"

#include <QSaveFile>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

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
        } else if (key == "port") {
            unsigned port = 0;
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec == std::errc() && p == value.data() + value.size() && port >= 1 && port <= 65535)
                s.port = static_cast<std::uint16_t>(port);
        } else if (key == "ptt_timeout") {
            int seconds = 0;
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (ec == std::errc() && p == value.data() + value.size() && seconds >= 0 && seconds <= kRigMaxPttTimeout)
                s.ptt_timeout = seconds;
        }
    }
    return s;
}

std::string rigSettingsText(const RigSettings& s) {
    return "# zt640 network rig control (127.0.0.1 only)\nrigctl " + std::string(s.enabled ? "on" : "off") +
           "\nport " + std::to_string(s.port) + "\nptt_timeout " + std::to_string(s.ptt_timeout) + "\n";
}

RigSettings readRigSettings(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parseRigSettings(text.str());
}

bool writeRigSettings(const std::string& path, const RigSettings& s) {
    QSaveFile f(QString::fromStdString(path));
    const std::string text = rigSettingsText(s);
    const bool ok = f.open(QIODevice::WriteOnly) &&
                    f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                    f.commit();
    if (!ok) std::fprintf(stderr, "zt640: cannot write %s\n", path.c_str());
    return ok;
}
