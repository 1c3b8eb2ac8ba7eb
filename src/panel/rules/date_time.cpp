#include "panel/rules/date_time.h"

int daysInMonth(int month, int year) {
    switch (month) {
        case 2:
            return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

Stamp withUtcOffset(Stamp s, int utc_hr, int utc_min) {
    s.hour += utc_hr;
    s.minute += utc_min;
    if (s.minute > 59) {
        s.minute -= 60;
        s.hour += 1;
    } else if (s.minute < 0) {
        s.minute += 60;
        s.hour -= 1;
    }
    if (s.hour >= 24) {
        s.hour -= 24;
        if (++s.day > daysInMonth(s.month, s.year)) {
            s.day = 1;
            if (++s.month == 13) {
                s.month = 1;
                ++s.year;
            }
        }
    } else if (s.hour < 0) {
        s.hour += 24;
        if (--s.day == 0) {
            if (--s.month == 0) {
                s.month = 12;
                --s.year;
            }
            s.day = daysInMonth(s.month, s.year);
        }
    }
    return s;
}
