#pragma once
#include <ctime>
#include <optional>

#include "platform/clock.h"

// The system's real-time clock in local time. Setting it needs CAP_SYS_TIME; without it the
// kernel refuses (EPERM) and the setters return false.
class SystemClock : public Clock {
public:
    TimeOfDay timeOfDay() override;
    CalendarDate date() override;
    bool setTimeOfDay(const TimeOfDay& t) override;
    bool setDate(const CalendarDate& d) override;
};

// The instant `now` with its local time of day replaced by t (hundredths go into the
// nanoseconds), or with its local calendar date replaced by d; nothing when t or d is not a
// valid time or date.
std::optional<timespec> withTimeOfDay(const timespec& now, const TimeOfDay& t);
std::optional<timespec> withDate(const timespec& now, const CalendarDate& d);
