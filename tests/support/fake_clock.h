#pragma once
#include "platform/clock.h"

// The time of day h:m:s in the clock's hundredths.
inline long long hundredthsOf(int h, int m, int s) {
    return ((h * 60LL + m) * 60 + s) * 100;
}

// A clock that moves on by one hundredth at every read, so that a wait of 0.2 s costs
// twenty reads and no real time.
class FakeClock : public Clock {
public:
    long long hundredths = 12LL * 360000;  // noon
    int step = 1;
    CalendarDate today{2026, 12, 22, 2};
    bool refuseSetting = false;
    int reads = 0;

    TimeOfDay timeOfDay() override {
        ++reads;
        const TimeOfDay t = current();
        hundredths += step;
        return t;
    }
    CalendarDate date() override { return today; }
    bool setTimeOfDay(const TimeOfDay& t) override {
        if (refuseSetting) return false;
        hundredths = ((t.hour * 60LL + t.minute) * 60 + t.second) * 100 + t.hundredths;
        return true;
    }
    bool setDate(const CalendarDate& d) override {
        if (refuseSetting) return false;
        today = d;
        return true;
    }
    TimeOfDay current() const {
        const long long h = hundredths % (24LL * 360000);
        return {static_cast<int>(h / 360000), static_cast<int>(h / 6000 % 60), static_cast<int>(h / 100 % 60),
                static_cast<int>(h % 100)};
    }
};
