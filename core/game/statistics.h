// The four lifetime statistics, how each end of a game changes them, and the
// text of the statistics dialog. Reading and writing them is the store's job.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace acesup {

struct GameStats {
    uint32_t GamesPlayed = 0;
    uint32_t GamesWon = 0;
    uint32_t MaxScore = 0;
    uint32_t SumScore = 0;
};

// A lost game: played + 1, won as it was, the best score kept or raised, the
// score added to the sum. Returns whether the score beat the previous best.
bool recordLoss(GameStats& stats, int score);

// A won game: played + 1, won + 1, best score 48, 48 added to the sum.
void recordWin(GameStats& stats);

// A given-up game counts as played and nothing else.
void recordGiveUp(GameStats& stats);

// The names of the four values in the store.
inline constexpr const char* GamesPlayedValue = "GamesPlayed";
inline constexpr const char* GamesWonValue = "GamesWon";
inline constexpr const char* SumScoreValue = "SumScore";
inline constexpr const char* MaxScoreValue = "MaxScore";

// How the end of a game changes the statistics, and the order in which the
// four values are then written.
struct StatisticsChange {
    enum Ending { Loss, Win, GiveUp } ending = Loss;
    int score = 0;

    // Changes the statistics as read; true when a loss beat the best score
    // read (the loss question then names the record).
    bool applyTo(GameStats& stats) const;
    std::array<const char*, 4> writeOrder() const;

    bool operator==(const StatisticsChange&) const = default;
};

// numerator / denominator, or 0 when the denominator is 0.
long double SafeDivide(long double numerator, long double denominator);

// Fixed point with two decimals, to the nearest hundredth with a half going
// away from zero; a minus sign only when the rounded value is not zero. The
// thousands separator (may be empty) goes between groups of three digits.
// Separators are text, since a locale's may be a multi-byte character.
std::string formatTwoDecimals(long double value, const std::string& decimalSeparator,
                              const std::string& thousandsSeparator = {});

// The text of the statistics dialog.
std::string statisticsText(const GameStats& stats, const std::string& decimalSeparator,
                           const std::string& thousandsSeparator);

}  // namespace acesup
