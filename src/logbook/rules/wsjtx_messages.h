#pragma once
// The messages WSJT-X sends its UDP listeners, as loggers (CQRLOG, KLog, GridTracker, JTAlert,
// N1MM) already read them: big-endian QDataStream fields of schema 2 after a header of the
// magic 0xadbccbda, the schema, the message type and the sender's id.
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint32_t kWsjtxMagic = 0xadbccbda;
constexpr std::uint32_t kWsjtxSchema = 2;
enum class WsjtxType : std::uint32_t { Heartbeat = 0, QsoLogged = 5, LoggedAdif = 12 };
// The id every message of the panel carries: loggers list their sources by it.
constexpr const char* kWsjtxClientId = "zt640";
// WSJT-X's heartbeat period.
constexpr int kWsjtxHeartbeatSeconds = 15;

// A UTC instant as QDataStream carries a QDateTime: the Julian day and the milliseconds since
// midnight.
struct WsjtxDateTime {
    std::int64_t julian_day = 0;
    std::uint32_t ms = 0;
};
WsjtxDateTime wsjtxDateTime(int year, int month, int day, int hour, int minute, int second = 0);

// Type 5, in the order of its fields (the last three are WSJT-X 3.0's; older listeners stop
// before them).
struct WsjtxQsoLogged {
    WsjtxDateTime time_off;
    std::string dx_call, dx_grid;
    std::uint64_t tx_frequency_hz = 0;
    std::string mode, report_sent, report_received, tx_power, comments, name;
    WsjtxDateTime time_on;
    std::string operator_call, my_call, my_grid, exchange_sent, exchange_received, propagation_mode;
    std::string satellite_name, satellite_mode, frequency_rx;
};

std::string wsjtxHeartbeat(std::string_view id, std::string_view version, std::string_view revision);
std::string wsjtxQsoLogged(std::string_view id, const WsjtxQsoLogged& q);
std::string wsjtxLoggedAdif(std::string_view id, std::string_view adif);
