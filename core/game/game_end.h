// The decisions and texts of a game's end, free of any window.
#pragma once

#include <string>

#include "core/game/cards.h"

namespace acesup {

// Whether no move is left, tested in this order: a discard possible, a card
// in the stock, 48 or more discarded, an empty tableau pile; each of these
// means not lost. (The window updates its moves label separately.)
bool IsLost(const Piles& piles);

// "Play again?" after a loss; the record line is empty unless newRecord.
std::string lossQuestion(int score, bool newRecord);

// Asked after a deal when AcesBlockAllPiles holds.
std::string acesBlockQuestion(int score);

inline constexpr const char* WinQuestion = "Congradulations, you won!\r\nPlay Again?";

// The text shown for a card revealed with Ctrl.
std::string revealText(TCard card);

}  // namespace acesup
