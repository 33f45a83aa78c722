#pragma once

#include <chrono>
#include <ctime>
#include <optional>

// The time as the program reads it: the system's clock, or a moment set by
// hand that then stands still, so that tests and the pictures of the windows
// in the documentation see the same greeting, clock and random draws each time.
class ProgramClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const;
    // Now() in whole seconds since the epoch.
    std::time_t Seconds() const;
    // Now() as local date and time.
    std::tm LocalTime() const;

    // From here on the clock reads this local date and time (month 1..12).
    void StandStillAt(int year, int month, int day, int hour, int minute, int second);

private:
    std::optional<TimePoint> fixed_;
};

// The clock of the running program; it is never set by hand.
ProgramClock& SystemClock();
