#include "logbook/logger_contact.h"

#include <cstdio>

#include "functions/rules/identification.h"

namespace {
std::string version() {
    char s[16];
    std::snprintf(s, sizeof s, "%.2f", kSoftwareVersion);
    return s;
}

// The record's date and time ("YYYYMMDD", "HHMM", as the ADIF record has them) as a UTC
// instant; the epoch of the Julian days for a record without a valid one.
WsjtxDateTime instantOf(const LOG_DATA& r) {
    const std::string date = adifDate(r.mon_day, r.year), time = adifTime(r.utc);
    if (date.size() != 8 || time.size() != 4) return {};
    const auto n = [](const std::string& s, std::size_t at, std::size_t len) {
        return std::stoi(s.substr(at, len));
    };
    return wsjtxDateTime(n(date, 0, 4), n(date, 4, 2), n(date, 6, 2), n(time, 0, 2), n(time, 2, 2));
}
}  // namespace

WsjtxQsoLogged wsjtxContact(const LOG_DATA& r, std::string_view stationCallsign,
                            const AdifLoggingInstant& instant) {
    WsjtxQsoLogged q;
    q.time_on = q.time_off = instantOf(r);
    q.dx_call = adifText(r.contact);
    q.tx_frequency_hz = instant.tx_hz > 0 ? static_cast<std::uint64_t>(instant.tx_hz) : 0;
    q.mode = adifMode(r.mode_pwr).mode;
    q.report_sent = adifReport(r.rst_s, r.snd_over);
    q.report_received = adifReport(r.rst_r, r.rcv_over);
    q.tx_power = adifPower(r.mode_pwr);
    q.comments = adifText(r.comment);
    q.operator_call = q.my_call = std::string(stationCallsign);
    q.frequency_rx = adifFrequencyHz(instant.rx_hz);
    return q;
}

LoggerDatagrams loggerDatagrams(const LOG_DATA& r, std::string_view stationCallsign,
                                const AdifLoggingInstant& instant) {
    std::string record = adifRecord(r, stationCallsign, instant);
    if (record.ends_with('\n')) record.pop_back();
    // A header as WSJT-X writes it: the leading newline makes it a header, not a record.
    const std::string v = version();
    const std::string file =
        "\n<ADIF_VER:5>3.1.0\n<PROGRAMID:5>zt640\n<PROGRAMVERSION:" + std::to_string(v.size()) + ">" + v +
        "\n<EOH>\n" + record;
    return {wsjtxQsoLogged(kWsjtxClientId, wsjtxContact(r, stationCallsign, instant)),
            wsjtxLoggedAdif(kWsjtxClientId, file), record};
}

std::string loggerHeartbeat() {
    return wsjtxHeartbeat(kWsjtxClientId, version(), "");
}
