// The play clock: the time in days as an extended value, one tick a second,
// and the status line that shows it.
#pragma once

#include <cstdint>
#include <string>

namespace acesup {

// One second in days, as the nearest double; added in extended precision.
inline constexpr double TickStep = 1000.0 / 86400000.0;

inline constexpr const char* DefaultStatusFormat = "Cards Left:%d Draws Left:%d Duration:%d days, %s";

inline void addTick(long double& elapsed)
{
    elapsed += TickStep;
}

// The whole days, truncated toward zero; saturates instead of overflowing.
int64_t wholeDays(long double elapsed);

// The time of day as "hh:nn:ss" (24-hour) with ":" written as the separator:
// the time as a double, times 86400000 to the nearest millisecond, the
// milliseconds past the last whole day.
std::string timeOfDayText(long double elapsed, const std::string& timeSeparator);

// Fills the template's %d, %d, %d, %s with the cards left to discard, the
// deals left, the whole days and the time of day. %% writes one percent sign;
// any other or surplus directive is copied as it stands.
std::string FormatStatusLine(const std::string& statusFormat, int discardCount, int stockCount,
                             long double elapsed, const std::string& timeSeparator);

}  // namespace acesup
