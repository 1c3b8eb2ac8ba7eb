#pragma once

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct CalendarDate {
    int year = 1970, month = 1, day = 1;  // full year, 1..12, 1..31
    int dayOfWeek = 0;                    // 0 = Sunday
};

// The wall clock and calendar of the PC, read with hundredths of a second and set by the
// operator's station commands.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay timeOfDay() = 0;
    virtual CalendarDate date() = 0;
    // False when the system refuses (setting the clock needs the privilege).
    virtual bool setTimeOfDay(const TimeOfDay& t) = 0;
    virtual bool setDate(const CalendarDate& d) = 0;
};
