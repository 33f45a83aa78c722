#pragma once

#include <string>

// The greeting of the main window for the time of day, with its font size.
struct Greeting {
    std::string text;
    int fontSize = 36;
};

// The greeting for an hour of the clock (0..23): the hour picks a row of three
// greetings (morning 7 to 11, day 12 to 18, the small hours 1 to 5 in a
// smaller font, evening otherwise) and u, uniform in [0, 1), one of them: the
// first for u up to 0.33, the second up to 0.66, the third above.
Greeting GreetingFor(int hour, double u);
