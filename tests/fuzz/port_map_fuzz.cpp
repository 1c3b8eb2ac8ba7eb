// ZT640.PORTS: any text maps only positive port numbers to device paths or remote ports.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/port_map.h"
#include "platform/remote_port.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto map = parsePortsFile(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [port, path] : map) {
        FUZZ_CHECK(port >= 1 && port <= 127);
        FUZZ_CHECK(!path.empty() && (path.front() == '/' || parseRemotePort(path)));
        FUZZ_CHECK(path.find('\n') == std::string::npos);
        FUZZ_CHECK(portDevicePath(port, 1, map) == path);
    }
    return 0;
}
