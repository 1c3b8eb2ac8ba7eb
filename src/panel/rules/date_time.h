#pragma once

struct Stamp {
    int year, month, day, hour, minute, second;
};

int daysInMonth(int month, int year);

// The clock reading moved by the station's UTC offset, carrying into the next or previous
// day, month and year.
Stamp withUtcOffset(Stamp s, int utc_hr, int utc_min);
