#pragma once

#include <cstdint>
#include <optional>

// The look of a blinking cue on the main window.
enum class CueLook { BlueOnYellow, WhiteOnRed };

// The counters of the main window's two timers; both start at 0.
struct TimerCounters {
    // Drives the blinking of the number of doses and its prompt; at
    // kBlinkStopped or above the blinking has stopped for good.
    int blinkCounter = 0;
    // Drives the blinking of the g warning and the LD90 box.
    std::int16_t warnBlinkCounter = 0;
};

// Set when the number of doses is confirmed with at most 7 doses.
inline constexpr int kBlinkStopped = 100;

// One tick of the 500 ms timer: the look of the number of doses and its
// prompt. A cycle is 11 ticks, 6 blue on yellow then 5 white on red, until
// the counter is stopped.
CueLook DoseCountBlinkTick(TimerCounters& counters);

// One tick of the 300 ms timer: the look of the g warning and the LD90 box, a
// cycle of 6 ticks blue on yellow and 5 white on red. Nothing while g is not
// above 1 or while no g warning is shown.
std::optional<CueLook> GWarningBlinkTick(TimerCounters& counters, double gValue, bool warningShown);
