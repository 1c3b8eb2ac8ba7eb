// ZT640.PORTS: any text maps only positive port numbers to device paths, remote ports, or
// nothing (a line that cannot be read, named among the problems).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/port_map.h"
#include "platform/remote_port.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const auto map = parsePortsFile(std::string(reinterpret_cast<const char*>(data), size), &problems);
    std::size_t unavailable = 0;
    for (const auto& [port, path] : map) {
        FUZZ_CHECK(port >= 1 && port <= 127);
        unavailable += path.empty();
        FUZZ_CHECK(path.empty() || path.front() == '/' || parseRemotePort(path));
        FUZZ_CHECK(path.find('\n') == std::string::npos);
        FUZZ_CHECK(portDevicePath(port, 1, map) == path);
    }
    FUZZ_CHECK(problems.size() >= unavailable);
    return 0;
}
