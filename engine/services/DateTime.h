// A calendar date and time of day, as the daily-puzzle button hands it on: plain fields, no
// time zone. The default is midnight of 1 January of year 1.
#pragma once

namespace engine {

struct DateTime {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 59

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace engine
