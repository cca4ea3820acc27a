// The decisions and texts of a game's end, free of any window.
#pragma once

#include <string>

#include "core/game/cards.h"

namespace acesup {

// Whether the game is won: 48 or more cards discarded (a doctored saved game
// may hold more). The one place that says so.
bool IsWon(const Piles& piles);

// Whether no move is left, tested in this order: a discard possible, a card
// in the stock, the game won, an empty tableau pile; each of these means
// not lost.
bool IsLost(const Piles& piles);

// "Play again?" after a loss; the record line is empty unless newRecord.
std::string lossQuestion(int score, bool newRecord);

// Asked after a deal when AcesBlockAllPiles holds.
std::string acesBlockQuestion(int score);

inline constexpr const char* WinQuestion = "Congradulations, you won!\r\nPlay Again?";

// The questions' captions.
inline constexpr const char* LossCaption = "Game Over";
inline constexpr const char* WinCaption = "Aces Up";
inline constexpr const char* AcesBlockCaption = "Aces Up";

// The sounds of a game's end, files of the game's folder.
inline constexpr const char* LoseSound = "lose.wav";
inline constexpr const char* WinnerSound = "winner.wav";
inline constexpr const char* TicktockSound = "ticktock.wav";

// The text shown for a card revealed with Ctrl.
std::string revealText(TCard card);

}  // namespace acesup
