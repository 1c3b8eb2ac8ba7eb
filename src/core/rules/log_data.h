#pragma once
// The logbook record as the panel holds it, and what the entry window and the main window
// share about logging. Plain data, so that the state shared with the entry window can hold
// it; the record's file form is in logbook/log_record.h.

// The int16 fields of the file are held as int.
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

// The record being logged, the logbook it goes to and whether the entry still has to be
// logged.
struct LogbookGlobals {
    LOG_DATA log_data{};
    char log_name[16] = "";  // "ZLOG" + four characters + ".DAT", or empty
    int log_update = -1;     // -1 nothing entered, 1 entered and not logged, 0 logged
};
