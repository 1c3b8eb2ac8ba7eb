#pragma once
// One logbook record: the contact as the entry window fills it and the panel stamps it, and
// its 60-byte little-endian form in a logbook file.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "panel/date_time.h"

constexpr int kLogRecordSize = 60;

// The int16 fields of the file are held as int. The header stands alone so that the state
// shared with the entry window can hold these values.
struct LOG_DATA {
    int mon_day = 0;              // month * 256 + day, UTC
    int year = 0;                 // year % 100
    int utc = 0;                  // hours * 100 + minutes
    int mode_pwr = 0;             // mode * 256 + pwr_out
    float freq_a = 0;             // Hz
    int rst_s = 0, snd_over = 0;  // report sent and its dB over
    int rst_r = 0, rcv_over = 0;  // report received
    char contact[8] = "";
    char qth[16] = "";
    char comment[16] = "";
};

// What the entry window and the main window share about logging: the record being logged,
// the logbook it goes to and whether the entry still has to be logged.
struct LogbookGlobals {
    LOG_DATA log_data{};
    char log_name[16] = "";  // "ZLOG" + four characters + ".DAT", or empty
    int log_update = -1;     // -1 nothing entered, 1 entered and not logged, 0 logged
};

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
