/*
 * Judges from the piles alone whether a game is won or lost, and words the messages that go with
 * its end and with a revealed card.
 */
#include "core/game/game_end.h"

#include "core/game/moves.h"

namespace acesup {

bool IsWon(const Piles& piles)
{
    return piles[DiscardPile].count() >= FullScore;
}

bool IsLost(const Piles& piles)
{
    if (MovesAvailable(piles))
        return false;
    if (!piles[StockPile].empty())
        return false;
    // Four aces, one on each pile, with the stock gone leave no discard either; without this test
    // that win would count as a loss.
    if (IsWon(piles))
        return false;
    // An empty pile can still take another pile's top card, which may uncover a discard.
    if (AnyPileEmpty(piles))
        return false;
    return true;
}

std::string lossQuestion(int score, bool newRecord)
{
    return "Sorry, there are no more moves.\r\nScore: " + std::to_string(score) + "/" +
           std::to_string(FullScore) + "\r\n" + RecordMessages[newRecord ? 1 : 0] + "\r\nPlay again?";
}

std::string acesBlockQuestion(int score)
{
    return "Aces are covering all piles making it impossible to win.\r\nScore " + std::to_string(score) +
           "/" + std::to_string(FullScore) + "\r\nContinue playing?";
}

std::string revealText(TCard card)
{
    // Cards in a pile always carry a valid rank and suit; "?" keeps a stray
    // value from reading outside the name tables.
    const char* rank = card.Rank < RankCount ? RankNames[card.Rank] : "?";
    // Suits count from 1 and the table from 0, so Clubs reads entry 0; suit 0 is refused before
    // the subtraction.
    const char* suit = card.Suit >= 1 && card.Suit <= SuitCount ? SuitNames[card.Suit - 1u] : "?";
    return std::string("That card is The ") + rank + " Of " + suit;
}

}  // namespace acesup
