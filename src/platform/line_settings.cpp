#include "platform/line_settings.h"

#include <cctype>
#include <vector>

namespace {

struct SpeedEntry {
    int baud;
    speed_t code;
};

constexpr SpeedEntry kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::optional<int> decimal(const std::string& s) {
    if (s.empty() || s.size() > 7) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Accepts "", "COM" or "COM<digits>" (any case) as the device part before the colon.
bool isDevicePart(const std::string& s) {
    if (s.empty()) return true;
    if (s.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != "COM"[i]) return false;
    for (size_t i = 3; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

termios rawTermios(const termios& current) {
    termios tio = current;
    cfmakeraw(&tio);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tio;
}

termios lineTermios(const termios& current, const LineSettings& ls) {
    termios tio = rawTermios(current);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    tio.c_cflag |= kSizes[ls.dataBits - 5];
    if (ls.parity != 'n') tio.c_cflag |= PARENB;
    if (ls.parity == 'o') tio.c_cflag |= PARODD;
    if (ls.stopBits == 2) tio.c_cflag |= CSTOPB;
    const speed_t speed = termiosSpeed(ls.speed).value_or(B9600);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return tio;
}

std::optional<speed_t> termiosSpeed(int baud) {
    for (const auto& s : kSpeeds)
        if (s.baud == baud) return s.code;
    return std::nullopt;
}

std::optional<LineSettings> parseLineSettings(const std::string& text) {
    std::string rest = trim(text);
    if (const size_t colon = rest.find(':'); colon != std::string::npos) {
        if (!isDevicePart(trim(rest.substr(0, colon)))) return std::nullopt;
        rest = rest.substr(colon + 1);
    }

    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = rest.find(',', start);
        fields.push_back(trim(rest.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 4) return std::nullopt;

    LineSettings ls;
    const auto speed = decimal(fields[0]);
    if (!speed || !termiosSpeed(*speed)) return std::nullopt;
    ls.speed = *speed;

    if (fields[1].size() != 1) return std::nullopt;
    ls.parity = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[1][0])));
    if (ls.parity != 'n' && ls.parity != 'e' && ls.parity != 'o') return std::nullopt;

    const auto bits = decimal(fields[2]);
    if (!bits || *bits < 5 || *bits > 8) return std::nullopt;
    ls.dataBits = *bits;

    const auto stop = decimal(fields[3]);
    if (!stop || (*stop != 1 && *stop != 2)) return std::nullopt;
    ls.stopBits = *stop;
    return ls;
}
