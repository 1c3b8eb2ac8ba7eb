#pragma once
// What the station-setting dialogs offer and what they accept. Pure: the commands only ask,
// store and redraw. A reading that returns nothing means "ask again".
#include <optional>
#include <string>
#include <string_view>

#include "core/rules/radio_types.h"
#include "platform/clock.h"

// The UTC offset, hours and minutes, both carrying the offset's sign (west positive).
struct UtcOffset {
    int hr = 0, min = 0;
};

// "5.75", "-3.5", "0.0", "-0.25": the offset in hours, the quarter hours as decimals.
std::string utcOffsetText(int utc_hr, int utc_min);
// -14.0 to 14.0 hours; fractions other than a quarter, a half or three quarters give 0 minutes.
std::optional<UtcOffset> parseUtcOffset(std::string_view text);

// "hh:mm:ss", two digits each.
std::string timeEntryText(const TimeOfDay& t);
// An hour of one or two digits, then minutes and seconds of two; hundredths are left 0.
std::optional<TimeOfDay> parseTimeEntry(std::string_view text);

// "mm-dd-yy", two digits each, the year modulo 100.
std::string dateEntryText(const CalendarDate& d);
// Month 1 to 12 and day 1 to 31 (the calendar itself judges the month's length); the year
// yy stands for 19yy from 96 on and for 20yy below.
std::optional<CalendarDate> parseDateEntry(std::string_view text);

// Letters and digits only, in capitals, at most 11 of them.
std::string callSignFrom(std::string_view text);

// Printer ports 1 to 3.
std::optional<int> parsePrinterPort(std::string_view text);

// The calibration frequency in kilohertz with three decimals: 10000000 Hz reads "10000.000".
std::string refCalFreqText(i32 hz);
// Kilohertz read exactly to the hertz; 30.000 to 30000.000 kHz.
std::optional<i32> parseRefCalFreq(std::string_view text);
