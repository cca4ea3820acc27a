// Which back the table loads at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game/generator.h"
#include "core/store/settings_store.h"

namespace acesup {

// The back stored in the key, 0 to 11, or a random one drawn from the game's
// generator when the setting is missing or above 11 (compared unsigned). With
// a random back, a fifth command-line argument from 0 to 11 names the back
// instead; the draw is made all the same, so the deal that follows does not
// change.
uint32_t ReadCardBackSetting(const SettingsKey* key, Generator& generator, const std::vector<std::string>& args);

}  // namespace acesup
