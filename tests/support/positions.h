// Positions for tests, written as text (see core/game/position_text.h).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/game/moves.h"
#include "core/game/position_text.h"

namespace acesup {

// The piles the text describes; a test failure, and empty piles, when the
// text is no position.
inline Piles position(std::string_view text)
{
    Result<Piles> piles = parsePosition(text);
    EXPECT_TRUE(piles) << text << ": " << (piles ? std::string() : piles.error().message());
    return piles ? *std::move(piles) : Piles();
}

// The piles with `count` more cards on the discard pile: the non-aces the
// piles do not hold, clubs first, Two up; past those, cards again from the
// first (only a doctored saved game holds more than 48 discards).
inline Piles withDiscards(Piles piles, int count)
{
    const auto held = [&](TCard card) {
        for (const CardList& pile : piles)
            if (pile.indexOf(card) >= 0)
                return true;
        return false;
    };
    std::vector<TCard> spare;
    for (int suit = 1; suit <= SuitCount; ++suit)
        for (int rank = 1; rank < RankCount; ++rank)
            if (!held(makeCard(rank, suit)))
                spare.push_back(makeCard(rank, suit));
    for (int i = 0; i < count && !spare.empty(); ++i)
        piles[DiscardPile].add(spare[size_t(i) % spare.size()]);
    return piles;
}

inline Piles withDiscards(std::string_view text, int count)
{
    return withDiscards(position(text), count);
}

// The key a plain player presses next: a discard when one is possible (the
// leftmost pile first), else a move into an empty pile from the fullest pile,
// else a deal. None when the stock is empty and only single cards stand
// beside an empty pile: no end, and no move worth making. Played this way,
// dealt games 1, 2 and 3 are lost and game 229 is won.
inline std::optional<char> plainPlayersKey(const Piles& piles)
{
    char key = ' ';
    int fullest = -1;
    for (int p = PileD; p >= PileA; --p) {
        if (CanDiscardFromPile(piles, p))
            key = char('a' + p);
        if (piles[size_t(p)].count() >= 2 &&
            (fullest < 0 || piles[size_t(p)].count() > piles[size_t(fullest)].count()))
            fullest = p;
    }
    if (key == ' ' && AnyPileEmpty(piles) && fullest >= 0)
        key = char('A' + fullest);
    if (key == ' ' && piles[StockPile].empty())
        return std::nullopt;
    return key;
}

}  // namespace acesup
