#include "platform/port_map.h"

#include <cstdio>
#include <sstream>

#include "platform/file_io.h"
#include "platform/remote_port.h"

std::string portDevicePath(int port, int type, const std::map<int, std::string>& overrides) {
    if (port < 1) return {};
    if (const auto it = overrides.find(port); it != overrides.end()) return it->second;
    return (type == 2 ? "/dev/ttyUSB" : "/dev/ttyS") + std::to_string(port - 1);
}

namespace {
// A line as a message names it: its first 80 characters, anything unprintable as '?'.
std::string shownLine(const std::string& line) {
    std::string shown = line.substr(0, 80);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = '?';
    return line.size() > 80 ? shown + "..." : shown;
}
}  // namespace

std::map<int, std::string> parsePortsFile(const std::string& text, std::vector<std::string>* problems) {
    std::map<int, std::string> ports;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string written = shownLine(line);
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string number, path, extra;
        if (!(fields >> number)) continue;  // blank, or a comment
        if (number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(number) < 1 || std::stoi(number) > 127) {
            if (problems)
                problems->push_back("ZT640.PORTS line " + std::to_string(lineNumber) + " \"" + written +
                                    "\" ignored: not a port number from 1 to 127");
            continue;
        }
        const int n = std::stoi(number);
        // A line for a port that cannot be read leaves the port without a device: falling back
        // to the numbered one would send the whole setting to whatever hangs there.
        if (!(fields >> path) || (fields >> extra) || (path.front() != '/' && !parseRemotePort(path))) {
            ports[n].clear();
            if (problems)
                problems->push_back("cannot open port " + std::to_string(n) + ": ZT640.PORTS line " +
                                    std::to_string(lineNumber) + " \"" + written +
                                    "\" names neither a device (/dev/...) nor rfc2217://HOST:PORT or "
                                    "tcp://HOST:PORT (PORT 1 to 65535)");
            continue;
        }
        ports[n] = path;
    }
    return ports;
}

std::map<int, std::string> loadPortsFile(const std::string& path) {
    const auto text = readSettingsLines(path);
    if (!text) return {};
    std::vector<std::string> problems;
    auto ports = parsePortsFile(*text, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "zt640: %s\n", p.c_str());
    return ports;
}
