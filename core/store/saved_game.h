// The saved game file "AcesUp.sav": the one place that knows its layout.
//   7 bytes   "ACESUP" and a zero byte
//   4 bytes   the game number, signed, little-endian
//   6 piles   A, B, C, D, stock, discard: a count byte, then rank and suit
//             bytes per card, bottom card first
//   10 bytes  the play time in days, x87 extended (see extended80.h)
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/result.h"
#include "core/game/deal.h"

namespace acesup {

inline constexpr const char* SavedGameFileName = "AcesUp.sav";
inline constexpr std::array<uint8_t, 7> SavedGameMagic = {'A', 'C', 'E', 'S', 'U', 'P', 0};
inline constexpr int MaxSavedPileCount = 52;

// The messages a load ends with; the caller shows them.
inline constexpr const char* NoSavedGameMessage = "No game was ever saved";
inline constexpr const char* NotASavedGameMessage = "AcesUp.sav isn't a valid saved game";
inline constexpr const char* DamagedSavedGameMessage = "Part of Acesup.sav isn't correct";

// 131 bytes for a game holding its 52 cards. A pile of more than 255 cards
// (only reachable from a doctored file) is cut to its bottom 255, which the
// loader then rejects as it rejects any pile above 52.
std::vector<uint8_t> encodeSavedGame(const Game& game, long double elapsed);

// What a whole, good file holds.
struct SavedGame {
    int32_t GameNumber = 0;
    Piles piles;
    long double elapsed = 0;
};

struct SavedGameError {
    enum Fault {
        BadMagic,  // not a saved game at all
        BadPiles,  // a count or a card is bad, or the file ends inside the piles
        BadTime,   // the piles are whole but the time is bad, missing or cut short
    } fault = BadMagic;
    std::string what;
    std::string where;  // the pile and the offset

    std::string message() const { return where.empty() ? what : where + ": " + what; }
    // What the player is told: NotASavedGameMessage or DamagedSavedGameMessage.
    const char* playerMessage() const;
};

// Reads a saved game's bytes, all of them or nothing: a damaged file never
// gives part of a game. A file ending early reads as a count of 255, a card
// of suit 0, or a negative time: all faults. Bytes after the time are ignored.
Result<SavedGame, SavedGameError> decodeSavedGame(std::span<const uint8_t> bytes);

}  // namespace acesup
