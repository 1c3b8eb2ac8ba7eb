#pragma once
// A logbook file as ADIF 3.1 text (the ".adi" form), for other logging programs: reading the
// logbook's records, turning each into an ADIF record, and writing the whole file at once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/rules/log_record.h"

// The ADIF header: a line of free text naming `source`, then the format version, this
// program's name and version, and <EOH>.
std::string adifHeader(std::string_view source);
// One contact as an ADIF record ending in <EOR>. Fields the record leaves empty, or holds no
// valid value for, are left out; so is STATION_CALLSIGN when `stationCallsign` is empty.
std::string adifRecord(const LOG_DATA& r, std::string_view stationCallsign = {});
// What the panel knows of a contact at the instant it logs it, beyond the record: the radio's
// frequencies in whole hertz (the record keeps only the receive frequency, and in single
// precision).
struct AdifLoggingInstant {
    long long tx_hz = 0;  // the frequency transmitted on
    long long rx_hz = 0;  // in split the one received on; 0 in simplex
};
// The same record as it goes to a logger at once: FREQ and BAND are the transmit frequency's,
// FREQ_RX and BAND_RX follow in split, the date and time are both the contact's start and
// end (QSO_DATE_OFF, TIME_OFF) and the station's call is also the OPERATOR.
std::string adifRecord(const LOG_DATA& r, std::string_view stationCallsign,
                       const AdifLoggingInstant& instant);
// Header and records: the whole file.
std::string adifFile(std::string_view source, const std::vector<LOG_DATA>& records,
                     std::string_view stationCallsign = {});

// The pieces of a record, each as the ADIF field carries it; empty when the record has none.
// "YYYYMMDD" from mon_day and the two-digit year, which stands for 19yy from 96 on and 20yy
// below (the panel's own reading of a two-digit year).
std::string adifDate(int mon_day, int year);
std::string adifTime(int utc);        // "HHMM"
std::string adifFrequency(float hz);  // MHz with six decimals: "14.074000"
std::string adifBand(float hz);       // "20m"; empty outside the ADIF 3.1.0 bands
// The same from whole hertz, as the radio has them.
std::string adifFrequencyHz(long long hz);
std::string adifBandHz(long long hz);
struct AdifMode {
    std::string mode, submode;
};
AdifMode adifMode(int mode_pwr);            // AM, CW, FM, SSB/USB, SSB/LSB
std::string adifPower(int mode_pwr);        // the power setting in watts
std::string adifReport(int rst, int over);  // "59", "599+20"
// A fixed text field of the record, up to its terminator or its width, whichever comes
// first, as UTF-8: the record's texts are Latin-1. Trailing spaces go, control characters
// become "?", and "<" and ">" become "(" and ")": loggers that look for tags anywhere in a
// record (fldigi) or end a value at the next "<" (xlog) would otherwise cut the text short
// or read a field out of it. ADIF counts a value's bytes, which these loggers do too.
std::string adifText(const char* text, std::size_t width);
template <std::size_t N>
std::string adifText(const char (&text)[N]) {
    return adifText(text, N);
}

// The panel's call sign as STATION_CALLSIGN: empty while it is the factory "CALLSIGN" or
// blank.
std::string adifStationCallsign(const char* call_sign, std::size_t width);
template <std::size_t N>
std::string adifStationCallsign(const char (&call_sign)[N]) {
    return adifStationCallsign(call_sign, N);
}
// The same from the settings file "./ZT640.CFG", for an export without the panel; empty when
// the file is missing.
std::string savedStationCallsign();

// The records of a logbook file, or why the file is not a logbook: it does not open, is
// shorter than its header, names another record size, or counts records it does not hold
// (or more than a logbook takes). Bytes after the counted records are not read.
struct LogbookContents {
    std::vector<LOG_DATA> records;
    std::string error;  // empty when the file was read
};
LogbookContents readLogbook(const std::string& path);

// "zlog2612.DAT" -> "zlog2612.adi": the path with its extension, if any, replaced.
std::string adifPathFor(const std::string& logbookPath);

// Exports the logbook at `inPath` to `outPath`. The file appears complete or not at all; an
// existing one is replaced only when the new one is written in full.
struct AdifExportResult {
    int written = 0;    // contacts written
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};
// `stationCallsign` goes into every record as STATION_CALLSIGN unless empty.
AdifExportResult exportLogbookToAdif(const std::string& inPath, const std::string& outPath,
                                     std::string_view stationCallsign = {});
// "12 contacts written to zlog2612.adi" (one contact: "1 contact ...").
std::string adifExportSummary(int written, const std::string& outPath);
