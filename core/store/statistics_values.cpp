/*
 * Moves the lifetime statistics between the settings key and a GameStats; a finished game is
 * applied as read, change, write.
 */
#include "core/store/statistics_values.h"

#include <string_view>

namespace acesup {

GameStats readStatistics(const SettingsKey* key)
{
    GameStats stats;
    readDword(key, GamesPlayedValue, stats.GamesPlayed);
    readDword(key, GamesWonValue, stats.GamesWon);
    readDword(key, SumScoreValue, stats.SumScore);
    readDword(key, MaxScoreValue, stats.MaxScore);
    return stats;
}

bool writeStatistics(SettingsKey& key, const StatisticsChange& change)
{
    GameStats stats = readStatistics(&key);
    const bool newRecord = change.applyTo(stats);
    for (const char* name : change.writeOrder()) {
        const std::string_view n = name;
        // Comparing as string_view matches the text, where const char* would compare addresses. A
        // name that is none of the first three gets the best score.
        const uint32_t value = n == GamesPlayedValue ? stats.GamesPlayed
                               : n == GamesWonValue  ? stats.GamesWon
                               : n == SumScoreValue  ? stats.SumScore
                                                     : stats.MaxScore;
        writeDword(key, name, value);
    }
    return newRecord;
}

}  // namespace acesup
