#include "presentation/timer_counters.h"

CueLook DoseCountBlinkTick(TimerCounters& counters) {
    int& counter = counters.blinkCounter;
    // Blinking never takes the counter past 10, so a value above 20 is set from outside and then
    // stays.
    if (counter > 20) return CueLook::BlueOnYellow;
    ++counter;
    if (counter > 10) counter = 0;
    return counter > 5 ? CueLook::WhiteOnRed : CueLook::BlueOnYellow;
}

std::optional<CueLook> GWarningBlinkTick(TimerCounters& counters, double gValue, bool warningShown) {
    // Also no blinking for a g that is not a number.
    if (!(gValue > 1) || !warningShown) return std::nullopt;
    std::int16_t& counter = counters.warnBlinkCounter;
    ++counter;
    if (counter > 10) counter = 0;
    return counter < 6 ? CueLook::BlueOnYellow : CueLook::WhiteOnRed;
}
