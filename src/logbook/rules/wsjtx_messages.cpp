#include "logbook/rules/wsjtx_messages.h"

namespace {
class Writer {
public:
    explicit Writer(std::string& out) : out(out) {}
    void u8(std::uint8_t v) { out += static_cast<char>(v); }
    void u32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(v >> shift));
    }
    void u64(std::uint64_t v) {
        u32(static_cast<std::uint32_t>(v >> 32));
        u32(static_cast<std::uint32_t>(v));
    }
    // QByteArray: its length and bytes (an empty one has length 0, not the null marker).
    void utf8(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        out += s;
    }
    void dateTime(const WsjtxDateTime& t) {
        u64(static_cast<std::uint64_t>(t.julian_day));
        u32(t.ms);
        u8(1);  // Qt::UTC
    }

private:
    std::string& out;
};

std::string header(WsjtxType type, std::string_view id) {
    std::string out;
    Writer w(out);
    w.u32(kWsjtxMagic);
    w.u32(kWsjtxSchema);
    w.u32(static_cast<std::uint32_t>(type));
    w.utf8(id);
    return out;
}

// The Julian day number of a Gregorian date.
std::int64_t julianDay(int year, int month, int day) {
    const std::int64_t a = (14 - month) / 12;
    const std::int64_t y = year + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}
}  // namespace

WsjtxDateTime wsjtxDateTime(int year, int month, int day, int hour, int minute, int second) {
    return {julianDay(year, month, day),
            static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000)};
}

std::string wsjtxHeartbeat(std::string_view id, std::string_view version, std::string_view revision) {
    std::string out = header(WsjtxType::Heartbeat, id);
    Writer w(out);
    w.u32(kWsjtxSchema);  // the highest schema the panel speaks
    w.utf8(version);
    w.utf8(revision);
    return out;
}

std::string wsjtxQsoLogged(std::string_view id, const WsjtxQsoLogged& q) {
    std::string out = header(WsjtxType::QsoLogged, id);
    Writer w(out);
    w.dateTime(q.time_off);
    w.utf8(q.dx_call);
    w.utf8(q.dx_grid);
    w.u64(q.tx_frequency_hz);
    for (const std::string* s :
         {&q.mode, &q.report_sent, &q.report_received, &q.tx_power, &q.comments, &q.name})
        w.utf8(*s);
    w.dateTime(q.time_on);
    for (const std::string* s :
         {&q.operator_call, &q.my_call, &q.my_grid, &q.exchange_sent, &q.exchange_received,
          &q.propagation_mode, &q.satellite_name, &q.satellite_mode, &q.frequency_rx})
        w.utf8(*s);
    return out;
}

std::string wsjtxLoggedAdif(std::string_view id, std::string_view adif) {
    std::string out = header(WsjtxType::LoggedAdif, id);
    Writer(out).utf8(adif);
    return out;
}
