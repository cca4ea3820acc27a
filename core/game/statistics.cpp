/*
 * Updates the lifetime counters when a game ends and turns them into the text of the statistics
 * dialog. StatisticsChange picks the record function for its ending and reports a new best score
 * only for a loss. The dialog text takes its ratios through SafeDivide, and formatTwoDecimals
 * rounds them by splitting off the hundredths, then groups the digits of the whole part. Nothing
 * here keeps state; the statistics are passed in.
 */
#include "core/game/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game/cards.h"

namespace acesup {

bool recordLoss(GameStats& stats, int score)
{
    // A negative score counts as 0; cast directly, -1 would become 4294967295 and stand as the
    // best.
    const uint32_t points = uint32_t(std::max(score, 0));
    // Taken before MaxScore is raised, so that the comparison below sees the old best; equalling
    // it is no record.
    const uint32_t previousBest = stats.MaxScore;
    stats.GamesPlayed += 1;
    stats.MaxScore = std::max(stats.MaxScore, points);
    stats.SumScore += points;
    return points > previousBest;
}

void recordWin(GameStats& stats)
{
    // No comparison here: a win sets the best score outright, even over a larger stored value.
    stats.MaxScore = FullScore;
    stats.SumScore += FullScore;
    stats.GamesPlayed += 1;
    stats.GamesWon += 1;
}

void recordGiveUp(GameStats& stats)
{
    stats.GamesPlayed += 1;
}

bool StatisticsChange::applyTo(GameStats& stats) const
{
    switch (ending) {
    case Loss:
        return recordLoss(stats, score);
    case Win:
        recordWin(stats);
        break;
    case GiveUp:
        recordGiveUp(stats);
        break;
    }
    return false;
}

std::array<const char*, 4> StatisticsChange::writeOrder() const
{
    switch (ending) {
    case Loss:
        return {GamesPlayedValue, GamesWonValue, SumScoreValue, MaxScoreValue};
    case Win:
        return {SumScoreValue, MaxScoreValue, GamesPlayedValue, GamesWonValue};
    case GiveUp:
        break;
    }
    return {GamesPlayedValue, SumScoreValue, MaxScoreValue, GamesWonValue};
}

long double SafeDivide(long double numerator, long double denominator)
{
    if (denominator == 0)
        return 0;
    return numerator / denominator;
}

namespace {

std::string groupedDigits(const std::string& digits, const std::string& thousandsSeparator)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // digits.size() - i is the number of digits still to be added, so "1234567" gets
        // separators before the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += thousandsSeparator;
        out += digits[i];
    }
    return out;
}

// Splits |value| into whole units and hundredths, rounded half away from zero
// on the exact binary value. fraction * 100 can round onto a half from just
// below it (never from above, as halves are representable), making the
// candidate one too high; a fused multiply-add rounds once, so its sign is
// the sign of the exact difference and catches that.
void splitHundredths(long double magnitude, long double& units, int& hundredths)
{
    units = std::floor(magnitude);
    const long double fraction = magnitude - units;  // exact
    long double h = std::floor(fraction * 100 + 0.5L);
    // h - 0.5 is the lowest value that rounds to h, so a negative difference means h is one too
    // high; 0.125 gives 12.5 - 12.5 = 0 and stays 13.
    if (std::fma(100.0L, fraction, -(h - 0.5L)) < 0)
        h -= 1;
    // A fraction near 0.996 rounds to 100 hundredths, which carry into the units: 2.996 becomes
    // 3.00.
    if (h >= 100) {
        h -= 100;
        units += 1;
    }
    hundredths = int(h);
}

std::string wholeDigits(long double units)
{
    // The conversion to uint64_t is defined only below 2^64.
    if (units < 0x1p64L)
        return std::to_string(uint64_t(units));
    char buffer[5000];  // the largest long double has under 5000 digits
    std::snprintf(buffer, sizeof buffer, "%.0Lf", units);  // exact for a whole number
    return buffer;
}

}  // namespace

std::string formatTwoDecimals(long double value, const std::string& decimalSeparator,
                              const std::string& thousandsSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    long double units = 0;
    int hundredths = 0;
    splitHundredths(std::fabs(value), units, hundredths);
    // Judged after rounding, so -0.004 prints as 0.00 without a sign.
    const bool negative = value < 0 && (units != 0 || hundredths != 0);
    std::string text = negative ? "-" : "";
    text += groupedDigits(wholeDigits(units), thousandsSeparator);
    text += decimalSeparator;
    text += char('0' + hundredths / 10);
    text += char('0' + hundredths % 10);
    return text;
}

std::string statisticsText(const GameStats& stats, const std::string& decimalSeparator,
                           const std::string& thousandsSeparator)
{
    const uint32_t lost = stats.GamesPlayed - stats.GamesWon;  // wraps when won > played
    const long double winShare = SafeDivide(stats.GamesWon, stats.GamesPlayed);
    const long double winPercentage = winShare * 100;
    // With no games played winShare is 0, so the dialog shows 0.00% won and 100.00% lost.
    const long double lossPercentage = 100 - winShare * 100;
    const long double average = SafeDivide(stats.SumScore, stats.GamesPlayed);

    std::string text;
    text += "Games Played: " + std::to_string(stats.GamesPlayed) + "\r\n";
    text += "Games won: " + std::to_string(stats.GamesWon) + "\r\n";
    text += "Games lost: " + std::to_string(lost) + "\r\n";
    text += "Winning percentage: " + formatTwoDecimals(winPercentage, decimalSeparator) + "%\r\n";
    text += "Losing percentage: " + formatTwoDecimals(lossPercentage, decimalSeparator) + "%\r\n";
    text += "Highest Score: " + std::to_string(stats.MaxScore) + "/" + std::to_string(FullScore) + "\r\n";
    text += "Average Score: " + formatTwoDecimals(average, decimalSeparator, thousandsSeparator);
    return text;
}

}  // namespace acesup
