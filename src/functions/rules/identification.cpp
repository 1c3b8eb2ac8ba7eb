#include "functions/rules/identification.h"

#include <cstdio>

IdentificationReader::Status IdentificationReader::poll(int byte) {
    if (dcnt == kLength) return Status::Complete;
    if (byte < 0 || (!dstart && byte != kStart)) {
        return ++idle >= kIdlePolls ? Status::GaveUp : Status::Reading;
    }
    idle = 0;
    if (!dstart) {
        dstart = true;
        return Status::Reading;
    }
    tdata[dcnt] = static_cast<std::uint8_t>(byte);
    if (dcnt < 8) dcksum = (dcksum + byte) & 0xFFFF;
    ++dcnt;
    return dcnt == kLength ? Status::Complete : Status::Reading;
}

std::optional<Identification> identification(const IdentificationReader& r) {
    if (r.count() != IdentificationReader::kLength) return std::nullopt;
    if (r.sum() != r.byte(8) * 256 + r.byte(9)) return std::nullopt;
    Identification id;
    const std::uint32_t serial =
        static_cast<std::uint32_t>(r.byte(0)) << 24 | static_cast<std::uint32_t>(r.byte(1)) << 16 |
        static_cast<std::uint32_t>(r.byte(2)) << 8 | static_cast<std::uint32_t>(r.byte(3));
    id.serial = static_cast<std::int32_t>(serial);  // a 32-bit signed long, as the radio's tools print it
    id.hardware_letter = static_cast<char>(r.byte(4));
    id.hardware_number = r.byte(5);
    id.firmware_major = r.byte(6);
    id.firmware_minor = r.byte(7);
    return id;
}

std::string identificationText(const std::optional<Identification>& id) {
    std::string text = "\n";
    char line[80];
    if (id) {
        std::snprintf(line, sizeof line, "       Serial Number: %ld\n\n", static_cast<long>(id->serial));
        text += line;
        std::snprintf(line, sizeof line, "       Hardware Version: %c%d\n\n", id->hardware_letter,
                      id->hardware_number);
        text += line;
        std::snprintf(line, sizeof line, "       Firmware Version: %d.%d\n\n", id->firmware_major,
                      id->firmware_minor);
        text += line;
    }
    std::snprintf(line, sizeof line, "       Software Version: %4.2f\n", kSoftwareVersion);
    text += line;
    return text;
}
