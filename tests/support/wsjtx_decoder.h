#pragma once
// WSJT-X's UDP messages and ADIF text read back as a listener reads them, written from the
// message table (big-endian QDataStream, schema 2) and ADIF's rule of byte lengths: a test's
// independent reading of what the panel sends its loggers.
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wsjtx_decoder {
using Fields = std::map<std::string, std::string>;

// Reads the QDataStream types of the message table.
class Reader {
public:
    explicit Reader(const std::string& bytes) : b(bytes) {}
    std::uint64_t u(int bytes) {
        if (at + static_cast<std::size_t>(bytes) > b.size()) throw std::runtime_error("short message");
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at++]);
        return v;
    }
    std::string utf8() {
        const auto n = static_cast<std::uint32_t>(u(4));
        if (n == 0xffffffff) return "(null)";
        if (at + n > b.size()) throw std::runtime_error("short string");
        std::string s = b.substr(at, n);
        at += n;
        return s;
    }
    // QDateTime: Julian day, ms since midnight, time spec (2 carries an offset).
    std::string dateTime() {
        const auto jd = static_cast<std::int64_t>(u(8));
        const auto ms = u(4);
        const auto spec = u(1);
        std::string s = std::to_string(jd) + " " + std::to_string(ms) + " spec " + std::to_string(spec);
        if (spec == 2) s += " offset " + std::to_string(static_cast<std::int32_t>(u(4)));
        return s;
    }
    bool atEnd() const { return at == b.size(); }

private:
    const std::string& b;
    std::size_t at = 0;
};

// The header fields, then the message's own fields by their names in the table.
inline Fields decode(const std::string& datagram) {
    Reader r(datagram);
    Fields f;
    f["magic"] = std::to_string(r.u(4));
    f["schema"] = std::to_string(r.u(4));
    const auto type = r.u(4);
    f["type"] = std::to_string(type);
    f["Id"] = r.utf8();
    if (type == 0) {
        f["Maximum schema number"] = std::to_string(r.u(4));
        f["version"] = r.utf8();
        f["revision"] = r.utf8();
    } else if (type == 5) {
        f["Date & Time Off"] = r.dateTime();
        f["DX call"] = r.utf8();
        f["DX grid"] = r.utf8();
        f["Tx frequency (Hz)"] = std::to_string(r.u(8));
        for (const char* name : {"Mode", "Report sent", "Report received", "Tx power", "Comments", "Name"})
            f[name] = r.utf8();
        f["Date & Time On"] = r.dateTime();
        for (const char* name : {"Operator call", "My call", "My grid", "Exchange sent", "Exchange received",
                                 "ADIF Propagation mode", "Satellite name", "Satellite mode", "Freq RX"})
            f[name] = r.utf8();
    } else if (type == 12) {
        f["ADIF text"] = r.utf8();
    }
    if (!r.atEnd()) f["trailing bytes"] = "yes";
    return f;
}

// ADIF by the letter: text before the first tag is a header only when the text does not
// start with "<"; <EOH> ends it; a value is the next `length` bytes.
struct Adif {
    bool header = false;
    std::vector<Fields> records;
};
inline std::optional<Adif> parseAdif(const std::string& s) {
    Adif a;
    Fields current;
    bool inHeader = !s.empty() && s[0] != '<';
    a.header = inHeader;
    std::size_t at = 0;
    while ((at = s.find('<', at)) != std::string::npos) {
        const auto close = s.find('>', at);
        if (close == std::string::npos) return std::nullopt;
        std::string tag = s.substr(at + 1, close - at - 1);
        for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        at = close + 1;
        if (tag == "EOH") {
            inHeader = false;
            continue;
        }
        if (tag == "EOR") {
            a.records.push_back(current);
            current.clear();
            continue;
        }
        const auto colon = tag.find(':');
        if (colon == std::string::npos) return std::nullopt;
        const std::size_t n = std::stoul(tag.substr(colon + 1));
        if (at + n > s.size()) return std::nullopt;
        if (!inHeader) current[tag.substr(0, colon)] = s.substr(at, n);
        at += n;
    }
    if (inHeader || !current.empty()) return std::nullopt;
    return a;
}

}  // namespace wsjtx_decoder
