/*
 * Turns the play clock, a count of days, into the text of the status line. FormatStatusLine makes
 * four strings, two from the card counts and two from the clock, and fillTemplate puts them into
 * the pattern in that order. NaN, infinite and huge times still give a text, because both clock
 * functions check the range before they convert to an integer.
 */
#include "core/game/elapsed_time.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "core/game/cards.h"

namespace acesup {

namespace {

constexpr long double MillisecondsPerDay = 86400000.0L;

std::string twoDigits(int n)
{
    return {char('0' + n / 10 % 10), char('0' + n % 10)};
}

// A tiny printf: %d and %s take the next argument as text, %% gives one
// percent sign. A directive without an argument, or one it does not know, is
// copied unchanged, so a strange template cannot make it misbehave.
std::string fillTemplate(std::string_view pattern, const std::vector<std::string>& args)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A % at the very end has no directive after it; testing for that here also keeps
        // pattern[i + 1] in range.
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char directive = pattern[i + 1];
        if (directive == '%') {
            out += '%';
            ++i;
        } else if ((directive == 'd' || directive == 's') && next < args.size()) {
            out += args[next++];
            ++i;
        } else {
            // Just the % is copied and no argument is used up; the next pass copies the character
            // after it, so "%x" stays "%x".
            out += c;
        }
    }
    return out;
}

}  // namespace

int64_t wholeDays(long double elapsed)
{
    if (std::isnan(elapsed))
        return 0;
    const long double days = std::trunc(elapsed);
    // 2^63 is one more than the largest int64_t, hence >=, while -2^63 itself still fits, hence <
    // below. Converting a value outside that range would be undefined.
    if (days >= 0x1p63L)
        return std::numeric_limits<int64_t>::max();
    if (days < -0x1p63L)
        return std::numeric_limits<int64_t>::min();
    return int64_t(days);
}

std::string timeOfDayText(long double elapsed, const std::string& timeSeparator)
{
    long double msOfDay = 0;
    if (std::isfinite(elapsed) && std::fabs(elapsed) <= DBL_MAX) {
        const double days = double(elapsed);
        // For 1.5 days this is 129600000 ms; the remainder 43200000 gives 12:00:00.
        const long double ms = std::nearbyint(days * MillisecondsPerDay);
        msOfDay = std::fmod(ms, MillisecondsPerDay);
        // fmod keeps the sign of its first argument: -0.25 days leaves -21600000, which becomes
        // 64800000, or 18:00:00.
        if (msOfDay < 0)
            msOfDay += MillisecondsPerDay;
        if (!(msOfDay >= 0 && msOfDay < MillisecondsPerDay))
            msOfDay = 0;  // beyond what this machine's long double holds
    }
    const int64_t ms = int64_t(msOfDay);
    const int hours = int(ms / 3600000);
    const int minutes = int(ms / 60000 % 60);
    const int seconds = int(ms / 1000 % 60);
    return twoDigits(hours) + timeSeparator + twoDigits(minutes) + timeSeparator + twoDigits(seconds);
}

std::string FormatStatusLine(const std::string& statusFormat, int discardCount, int stockCount,
                             long double elapsed, const std::string& timeSeparator)
{
    // The order here is what binds values to directives, so a template has to name them in this
    // order. A deal takes four cards: a stock of 48 shows 12.
    return fillTemplate(statusFormat, {
                                          std::to_string(FullScore - discardCount),
                                          std::to_string(stockCount / 4),
                                          std::to_string(wholeDays(elapsed)),
                                          timeOfDayText(elapsed, timeSeparator),
                                      });
}

}  // namespace acesup
