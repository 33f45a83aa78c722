#include "teaching/random_numbers.h"

#include "teaching/program_clock.h"

void RandomNumbers::SeedFromClock() {
    SeedFromClock(SystemClock());
}

void RandomNumbers::SeedFromClock(const ProgramClock& clock) {
    const auto ticks = clock.Now().time_since_epoch().count();
    Seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

double RandomNumbers::Next() {
    // 53 random bits over 2^53: every double of the grid in [0, 1) equally likely.
    const std::uint64_t high = engine_() >> 5;  // 27 bits
    const std::uint64_t low = engine_() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}
