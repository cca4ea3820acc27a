// Positions for tests, written as text (see core/game/position_text.h).
#pragma once

#include <gtest/gtest.h>

#include <string_view>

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

}  // namespace acesup
