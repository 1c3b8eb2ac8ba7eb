#pragma once
// The radio's identification block, read byte by byte after 'b' 0: a start byte 253, then
// the serial number (4 bytes, most significant first), the hardware letter and number, the
// firmware major and minor, and the 16-bit sum of those eight, high byte first.
#include <cstdint>
#include <optional>
#include <string>

// This panel program's own version, shown in the identification box.
constexpr double kSoftwareVersion = 4.41;

class IdentificationReader {
public:
    static constexpr int kStart = 253;
    static constexpr int kLength = 10;
    static constexpr int kIdlePolls = 30000;  // polls without a byte to store before giving up

    enum class Status { Reading, Complete, GaveUp };

    // One poll of the line: a byte 0..255, or -1 when none was waiting. Bytes before the
    // start byte are ignored (and count as idle polls); after it 253 is ordinary data.
    Status poll(int byte);

    int count() const { return dcnt; }
    bool started() const { return dstart; }
    int sum() const { return dcksum; }
    int byte(int i) const { return tdata[i]; }

private:
    int dcnt = 0;
    bool dstart = false;
    int dcksum = 0;  // of the first eight data bytes, kept to 16 bits
    std::uint8_t tdata[kLength]{};
    int idle = 0;
};

struct Identification {
    std::int32_t serial = 0;
    char hardware_letter = 0;
    int hardware_number = 0;
    int firmware_major = 0, firmware_minor = 0;
};

// The block's contents when all ten bytes came and the sum matches.
std::optional<Identification> identification(const IdentificationReader& r);

// The identification box's text: the radio's three lines when known, then always the
// software version.
std::string identificationText(const std::optional<Identification>& id);
