// The four lifetime statistics as the settings key holds them.
#pragma once

#include "core/game/statistics.h"
#include "core/store/settings_store.h"

namespace acesup {

// All four, zeroed first: a missing value reads as 0; a null key reads none.
GameStats readStatistics(const SettingsKey* key);

// One end of a game, inside one update of the store: reads the four values,
// changes them and writes them in the change's order. True when a loss beat
// the best score read.
bool writeStatistics(SettingsKey& key, const StatisticsChange& change);

}  // namespace acesup
