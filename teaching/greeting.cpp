#include "teaching/greeting.h"

namespace {

struct GreetingRow {
    const char* greetings[3];
    int fontSize;
};

const GreetingRow kMorning = {{"Guten Morgen!", "Good morning!", "Buenos dias!"}, 36};
const GreetingRow kDay = {{"Good day!", "Guten Tag!", "Buenas tardes!"}, 36};
const GreetingRow kSmallHours = {{"Don't work to hard!", "Schlafen Sie nicht?", "Muchos trabajos?"}, 28};
const GreetingRow kEvening = {{"Good evening!", "Guten Abend!", "Buenas tardes!"}, 36};

const GreetingRow& RowFor(int hour) {
    if (hour >= 7 && hour <= 11) return kMorning;
    if (hour >= 12 && hour <= 18) return kDay;
    if (hour >= 1 && hour <= 5) return kSmallHours;
    return kEvening;  // 0, 6 and 19 to 23
}

}  // namespace

Greeting GreetingFor(int hour, double u) {
    const GreetingRow& row = RowFor(hour);
    // The draw picks a position, not a language, because the rows order their languages
    // differently: u = 0.2 gives German at 9 o'clock but English at 14.
    const int pick = u <= 0.33 ? 0 : (u <= 0.66 ? 1 : 2);
    return {row.greetings[pick], row.fontSize};
}
