#pragma once
#include <map>
#include <string>
#include <vector>

// Port numbers of the operator's settings, mapped to device nodes. USB adapters are renumbered
// between boots, so the optional file ZT640.PORTS may name a stable path per port number:
//
//   # port  device
//   1       /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0
//   5       /dev/ttyACM0
//   6       rfc2217://shack.local:3001     a port served over the network (remote_port.h)

// Port n of type 1 (serial) is /dev/ttyS{n-1}, of type 2 (USB adapter) /dev/ttyUSB{n-1}, unless
// the overrides name a path for n. Empty for port numbers below 1.
std::string portDevicePath(int port, int type, const std::map<int, std::string>& overrides);

// Lines "N /path", whitespace separated; '#' starts a comment. A line for a port number 1..127
// that does not have exactly one absolute path or remote port after it maps that port to an
// empty path, which opens nothing; a line that does not start with such a number is skipped.
// Each adds a line naming it to `problems`. A later line for the same number wins.
std::map<int, std::string> parsePortsFile(const std::string& text,
                                          std::vector<std::string>* problems = nullptr);

// Reads and parses the file, each problem on standard error; an absent or unreadable file maps
// nothing.
std::map<int, std::string> loadPortsFile(const std::string& path = "ZT640.PORTS");
