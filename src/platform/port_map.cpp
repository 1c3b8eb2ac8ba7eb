#include "platform/port_map.h"

#include <sstream>

#include "platform/file_io.h"
#include "platform/remote_port.h"

std::string portDevicePath(int port, int type, const std::map<int, std::string>& overrides) {
    if (port < 1) return {};
    if (const auto it = overrides.find(port); it != overrides.end()) return it->second;
    return (type == 2 ? "/dev/ttyUSB" : "/dev/ttyS") + std::to_string(port - 1);
}

std::map<int, std::string> parsePortsFile(const std::string& text) {
    std::map<int, std::string> ports;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string number, path, extra;
        if (!(fields >> number >> path) || (fields >> extra)) continue;
        if (number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::stoi(number);
        if (n < 1 || n > 127 || (path.front() != '/' && !parseRemotePort(path))) continue;
        ports[n] = path;
    }
    return ports;
}

std::map<int, std::string> loadPortsFile(const std::string& path) {
    const auto text = readWholeText(path);
    return text ? parsePortsFile(*text) : std::map<int, std::string>{};
}
