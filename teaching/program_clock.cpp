#include "teaching/program_clock.h"

ProgramClock::TimePoint ProgramClock::Now() const {
    return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

std::time_t ProgramClock::Seconds() const {
    return std::chrono::system_clock::to_time_t(Now());
}

std::tm ProgramClock::LocalTime() const {
    const std::time_t seconds = Seconds();
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void ProgramClock::StandStillAt(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the system decides whether summer time applies
    // mktime reads the fields as local time, the inverse of localtime_r in LocalTime.
    fixed_ = std::chrono::system_clock::from_time_t(std::mktime(&local));
}

ProgramClock& SystemClock() {
    static ProgramClock clock;
    return clock;
}
