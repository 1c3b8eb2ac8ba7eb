#include "logbook/adif.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "functions/rules/identification.h"
#include "logbook/rules/logbook_files.h"
#include "panel/rules/date_time.h"
#include "platform/file_io.h"

namespace {
// "<NAME:len>value " or nothing for an empty value. ADIF counts the value's bytes.
void field(std::string& out, const char* name, const std::string& value) {
    if (value.empty()) return;
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
    out += ' ';
}

std::string programVersion() {
    char s[16];
    std::snprintf(s, sizeof s, "%.2f", kSoftwareVersion);
    return s;
}

// A frequency in whole hertz, or 0 for none. The record holds a float: exact below 16.7 MHz,
// above that the nearest value the logbook could keep (a step of 2 Hz up to 33.5 MHz). Values
// beyond any band ADIF knows are taken as damage.
long long wholeHertz(float hz) {
    constexpr double kHighest = 1e12;
    const double v = hz;
    if (!std::isfinite(v) || v <= 0 || v > kHighest) return 0;
    return std::llround(v);
}

struct Band {
    const char* name;
    long long low, high;  // Hz, both edges inside the band
};

// The band table of ADIF 3.1.0.
constexpr Band kBands[] = {
    {"2190m", 135'700, 137'800},
    {"630m", 472'000, 479'000},
    {"560m", 501'000, 504'000},
    {"160m", 1'800'000, 2'000'000},
    {"80m", 3'500'000, 4'000'000},
    {"60m", 5'060'000, 5'450'000},
    {"40m", 7'000'000, 7'300'000},
    {"30m", 10'100'000, 10'150'000},
    {"20m", 14'000'000, 14'350'000},
    {"17m", 18'068'000, 18'168'000},
    {"15m", 21'000'000, 21'450'000},
    {"12m", 24'890'000, 24'990'000},
    {"10m", 28'000'000, 29'700'000},
    {"6m", 50'000'000, 54'000'000},
    {"4m", 70'000'000, 71'000'000},
    {"2m", 144'000'000, 148'000'000},
    {"1.25m", 222'000'000, 225'000'000},
    {"70cm", 420'000'000, 450'000'000},
    {"33cm", 902'000'000, 928'000'000},
    {"23cm", 1'240'000'000, 1'300'000'000},
    {"13cm", 2'300'000'000, 2'450'000'000},
    {"9cm", 3'300'000'000, 3'500'000'000},
    {"6cm", 5'650'000'000, 5'925'000'000},
    {"3cm", 10'000'000'000, 10'500'000'000},
    {"1.25cm", 24'000'000'000, 24'250'000'000},
    {"6mm", 47'000'000'000, 47'200'000'000},
    {"4mm", 75'500'000'000, 81'000'000'000},
    {"2.5mm", 119'980'000'000, 120'020'000'000},
    {"2mm", 142'000'000'000, 149'000'000'000},
    {"1mm", 241'000'000'000, 250'000'000'000},
};

bool readAt(int fd, long offset, void* p, std::size_t n) {
    auto* bytes = static_cast<std::uint8_t*>(p);
    while (n > 0) {
        const ssize_t r = ::pread(fd, bytes, n, offset);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        bytes += r;
        offset += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

LogbookContents failed(std::string error) {
    return {{}, std::move(error)};
}

std::string notALogbook(const std::string& path, const std::string& why) {
    return path + " is not a logbook: " + why + ".";
}
}  // namespace

std::string adifHeader(std::string_view source) {
    // Free text up to the first tag: plain ASCII, and nothing that could begin or end one.
    std::string name(source);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '<' || c == '>') c = '?';
    }
    std::string out = "ADIF export of " + name + " by zt640 " + programVersion() + "\n";
    const std::pair<const char*, std::string> tags[] = {
        {"ADIF_VER", "3.1.0"}, {"PROGRAMID", "zt640"}, {"PROGRAMVERSION", programVersion()}};
    for (const auto& [name, value] : tags) {
        field(out, name, value);
        out.back() = '\n';  // one a line
    }
    out += "<EOH>\n";
    return out;
}

namespace {
// The one builder of a record, for the export (no instant) and for loggers fed at once.
std::string buildRecord(const LOG_DATA& r, std::string_view stationCallsign,
                        const AdifLoggingInstant* instant) {
    const AdifMode mode = adifMode(r.mode_pwr);
    const std::string date = adifDate(r.mon_day, r.year), time = adifTime(r.utc);
    std::string out;
    field(out, "STATION_CALLSIGN", std::string(stationCallsign));
    if (instant) field(out, "OPERATOR", std::string(stationCallsign));
    field(out, "CALL", adifText(r.contact));
    field(out, "QSO_DATE", date);
    field(out, "TIME_ON", time);
    if (instant) {
        field(out, "QSO_DATE_OFF", date);
        field(out, "TIME_OFF", time);
        field(out, "FREQ", adifFrequencyHz(instant->tx_hz));
        field(out, "BAND", adifBandHz(instant->tx_hz));
        field(out, "FREQ_RX", adifFrequencyHz(instant->rx_hz));
        field(out, "BAND_RX", adifBandHz(instant->rx_hz));
    } else {
        field(out, "FREQ", adifFrequency(r.freq_a));
        field(out, "BAND", adifBand(r.freq_a));
    }
    field(out, "MODE", mode.mode);
    field(out, "SUBMODE", mode.submode);
    field(out, "RST_SENT", adifReport(r.rst_s, r.snd_over));
    field(out, "RST_RCVD", adifReport(r.rst_r, r.rcv_over));
    field(out, "TX_PWR", adifPower(r.mode_pwr));
    field(out, "QTH", adifText(r.qth));
    field(out, "COMMENT", adifText(r.comment));
    out += "<EOR>\n";
    return out;
}
}  // namespace

std::string adifRecord(const LOG_DATA& r, std::string_view stationCallsign) {
    return buildRecord(r, stationCallsign, nullptr);
}

std::string adifRecord(const LOG_DATA& r, std::string_view stationCallsign,
                       const AdifLoggingInstant& instant) {
    return buildRecord(r, stationCallsign, &instant);
}

std::string adifFile(std::string_view source, const std::vector<LOG_DATA>& records,
                     std::string_view stationCallsign) {
    std::string out = adifHeader(source);
    for (const LOG_DATA& r : records) out += adifRecord(r, stationCallsign);
    return out;
}

std::string adifDate(int mon_day, int year) {
    if (mon_day < 0 || year < 0 || year > 99) return {};
    const int month = mon_day >> 8, day = mon_day & 0xFF;
    const int full = year >= 96 ? 1900 + year : 2000 + year;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(month, full)) return {};
    char s[16];
    std::snprintf(s, sizeof s, "%04d%02d%02d", full, month, day);
    return s;
}

std::string adifTime(int utc) {
    if (utc < 0 || utc / 100 > 23 || utc % 100 > 59) return {};
    char s[16];  // room for any int pair, so the compiler sees no truncation
    std::snprintf(s, sizeof s, "%02d%02d", utc / 100, utc % 100);
    return s;
}

std::string adifFrequency(float hz) {
    return adifFrequencyHz(wholeHertz(hz));
}

std::string adifFrequencyHz(long long n) {
    if (n <= 0 || n > 1'000'000'000'000) return {};
    char s[32];
    std::snprintf(s, sizeof s, "%lld.%06lld", n / 1'000'000, n % 1'000'000);
    return s;
}

std::string adifBand(float hz) {
    return adifBandHz(wholeHertz(hz));
}

std::string adifBandHz(long long n) {
    for (const Band& b : kBands)
        if (n >= b.low && n <= b.high) return b.name;
    return {};
}

AdifMode adifMode(int mode_pwr) {
    switch ((static_cast<unsigned>(mode_pwr) & 0xFFFF) >> 8) {
        case 1:
            return {"AM", ""};
        case 2:
            return {"CW", ""};
        case 3:
            return {"FM", ""};
        case 4:
            return {"SSB", "USB"};
        case 5:
            return {"SSB", "LSB"};
        default:
            return {};
    }
}

std::string adifPower(int mode_pwr) {
    // The radio's power-out setting, 1 to 100 W: what the transmitter was set to, not a
    // measured output.
    const int watts = static_cast<int>(static_cast<unsigned>(mode_pwr) & 0xFF);
    if (watts < 1 || watts > 100) return {};
    return std::to_string(watts);
}

std::string adifReport(int rst, int over) {
    // The entry window keeps at most three digits before a "+" and two after it.
    std::string s;
    if (rst > 0 && rst <= 999) s = std::to_string(rst);
    if (over > 0 && over <= 99) s += "+" + std::to_string(over);
    return s;
}

std::string adifText(const char* text, std::size_t width) {
    std::string_view in(text, strnlen(text, width));
    while (!in.empty() && in.back() == ' ') in.remove_suffix(1);
    std::string s;
    s.reserve(in.size() * 2);
    for (const char c : in) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '<') {
            s += '(';
        } else if (c == '>') {
            s += ')';
        } else if (u >= 0x20 && u <= 0x7E) {
            s += c;
        } else if (u >= 0xA0) {  // Latin-1 letters and signs: two bytes of UTF-8
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += '?';
        }
    }
    return s;
}

std::string adifStationCallsign(const char* call_sign, std::size_t width) {
    const std::string s = adifText(call_sign, width);
    return s == "CALLSIGN" ? std::string() : s;
}

LogbookContents readLogbook(const std::string& path) {
    std::string why;
    ReadStatus status = ReadStatus::Missing;
    const int fd = openRegularFile(path, &why, &status);
    if (status == ReadStatus::NotAFile) return failed(notALogbook(path, "it is not a file"));
    if (fd < 0) return failed("Cannot open " + path + ": " + why + ".");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed("Cannot open " + path + ": " + std::strerror(errno) + ".");
    std::array<std::uint8_t, kLogbookHeaderSize> head{};
    if (st.st_size < kLogbookHeaderSize || !readAt(fd, 0, head.data(), head.size()))
        return failed(notALogbook(path, "it is shorter than a logbook's header"));
    const LogbookHeader h = decodeLogbookHeader(head);
    if (h.record_size != kLogRecordSize)
        return failed(notALogbook(path, "its records are " + std::to_string(h.record_size) + " bytes, not " +
                                            std::to_string(kLogRecordSize)));
    if (h.count < 0 || h.count > kLogbookMaxRecords)
        return failed(notALogbook(path, "it claims " + std::to_string(h.count) +
                                            " contacts, a logbook holds 0 to " +
                                            std::to_string(kLogbookMaxRecords)));
    const long held = (static_cast<long>(st.st_size) - kLogbookHeaderSize) / kLogRecordSize;
    if (h.count > held)
        return failed(path + " is damaged: it claims " + std::to_string(h.count) + " contacts but holds " +
                      std::to_string(held) + ".");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(h.count) * kLogRecordSize);
    if (!bytes.empty() && !readAt(fd, logbookRecordOffset(0), bytes.data(), bytes.size()))
        return failed("Cannot read " + path + ": " + std::strerror(errno) + ".");
    LogbookContents c;
    c.records.reserve(static_cast<std::size_t>(h.count));
    for (int i = 0; i < h.count; ++i)
        c.records.push_back(
            decodeLogRecord(std::span(bytes).subspan(static_cast<std::size_t>(i) * kLogRecordSize)));
    return c;
}

std::string adifPathFor(const std::string& logbookPath) {
    return std::filesystem::path(logbookPath).replace_extension(".adi").string();
}

AdifExportResult exportLogbookToAdif(const std::string& inPath, const std::string& outPath,
                                     std::string_view stationCallsign) {
    std::error_code ec;
    if (inPath == outPath || std::filesystem::equivalent(inPath, outPath, ec))
        return {0, "Cannot write " + outPath + ": it is the logbook itself."};
    const LogbookContents book = readLogbook(inPath);
    if (!book.error.empty()) return {0, book.error};

    const std::string text = adifFile(fileNameOf(inPath), book.records, stationCallsign);
    const std::string why =
        replaceFile(outPath, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!why.empty()) return {0, "Cannot write " + outPath + ": " + why + "."};
    return {static_cast<int>(book.records.size()), {}};
}

std::string adifExportSummary(int written, const std::string& outPath) {
    return std::to_string(written) + (written == 1 ? " contact" : " contacts") + " written to " + outPath;
}
