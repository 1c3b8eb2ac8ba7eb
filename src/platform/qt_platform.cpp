/*
 * Loads the port map once and answers each path query from it, including entries replaced later.
 */
#include "platform/qt_platform.h"

#include "platform/port_map.h"

QtPlatform::QtPlatform(const std::string& portsFile) : ports_(loadPortsFile(portsFile)) {}

std::string QtPlatform::devicePath(int port, int type) {
    return portDevicePath(port, type, ports_);
}

void QtPlatform::overridePort(int port, std::string path) {
    ports_[port] = std::move(path);
}
