#pragma once

#include <cstdint>
#include <random>

class ProgramClock;

// The program's uniform pseudo-random numbers in [0, 1). The windows seed it
// from the clock; tests seed it with a number of their own (or stop the clock),
// so every draw that picks a quotation, a greeting or a student's data can be
// replayed.
class RandomNumbers {
public:
    RandomNumbers() { SeedFromClock(); }
    explicit RandomNumbers(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Seeded from the system's clock, to the tick.
    void SeedFromClock();
    // Seeded from the time the clock reads.
    void SeedFromClock(const ProgramClock& clock);

    // Uniform in [0, 1); never 1.
    double Next();

private:
    std::mt19937 engine_;
};
