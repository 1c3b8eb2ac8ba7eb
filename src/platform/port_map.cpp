#include "platform/port_map.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/file_io.h"
#include "platform/remote_port.h"

std::string portDevicePath(int port, int type, const std::map<int, std::string>& overrides) {
    if (port < 1) return {};
    if (const auto it = overrides.find(port); it != overrides.end()) return it->second;
    return (type == 2 ? "/dev/ttyUSB" : "/dev/ttyS") + std::to_string(port - 1);
}

std::map<int, std::string> parsePortsFile(const std::string& text, std::vector<std::string>* problems) {
    std::map<int, std::string> ports;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string written = line;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string port, path, extra;
        const char* why = nullptr;
        if (!(fields >> port)) continue;  // blank, or a comment
        if (!(fields >> path) || (fields >> extra))
            why = "not a port number and one device";
        else if (port.size() > 3 || port.find_first_not_of("0123456789") != std::string::npos ||
                 std::stoi(port) < 1 || std::stoi(port) > 127)
            why = "not a port number from 1 to 127";
        else if (path.front() != '/' && !parseRemotePort(path))
            why = "not an absolute device path or a remote port";
        if (why == nullptr) {
            ports[std::stoi(port)] = path;
        } else if (problems != nullptr) {
            problems->push_back("ZT640.PORTS line " + std::to_string(number) + " \"" + written +
                                "\" ignored: " + why);
        }
    }
    return ports;
}

std::map<int, std::string> loadPortsFile(const std::string& path) {
    const FileContents c = readFileContents(path);
    if (c.status != ReadStatus::Read) return {};
    std::string text(c.bytes.begin(), c.bytes.end());
    if (c.cut) {
        // The line the limit falls in is not whole: it is left out with what follows.
        const auto end = text.rfind('\n');
        text.erase(end == std::string::npos ? 0 : end + 1);
        std::fprintf(stderr, "zt640: %s is larger than %zu bytes: what follows line %zu is ignored\n",
                     path.c_str(), kMaxReadBytes,
                     static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    }
    std::vector<std::string> problems;
    auto ports = parsePortsFile(text, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "zt640: %s\n", p.c_str());
    return ports;
}
