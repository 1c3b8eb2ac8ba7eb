#pragma once
// One logbook record: the contact as the entry window fills it and the panel stamps it, and
// its 60-byte little-endian form in a logbook file.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/rules/log_data.h"
#include "panel/rules/date_time.h"

constexpr int kLogRecordSize = 60;

std::array<std::uint8_t, kLogRecordSize> encodeLogRecord(const LOG_DATA& r);
// The record in the first 60 bytes (the caller passes at least that many).
LOG_DATA decodeLogRecord(std::span<const std::uint8_t> bytes);

// The record with the fields the panel fills: the UTC date and time, mode and power, and
// frequency A in single precision.
LOG_DATA stampLogRecord(LOG_DATA r, const Stamp& utc, int mode, int pwr_out, std::int32_t freq_a);

// A signal report as typed: the digits before the first "+" (other characters skipped, at
// most three) and the digits after it (at most two; 0 without a "+").
struct Report {
    int rst = 0;
    int over = 0;
};
Report parseReport(std::string_view text);
