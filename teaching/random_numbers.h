#pragma once

#include <cstdint>
#include <random>

// The program's uniform pseudo-random numbers in [0, 1). The windows seed it
// from the clock; tests seed it with a number of their own, so every draw that
// picks a quotation, a greeting or a student's data can be replayed.
class RandomNumbers {
public:
    RandomNumbers() { SeedFromClock(); }
    explicit RandomNumbers(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    void SeedFromClock();

    // Uniform in [0, 1); never 1.
    double Next();

private:
    std::mt19937 engine_;
};
