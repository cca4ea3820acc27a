// The state of a game and the deal from its number.
#pragma once

#include <array>
#include <cstdint>

#include "core/game/cards.h"
#include "core/game/generator.h"

namespace acesup {

struct Game {
    Piles piles;
    int32_t GameNumber = 0;
    std::array<uint8_t, CardCount> UsedCards{};  // index Rank * 4 + Suit - 1
    Generator generator;

    CardList& pile(int i) { return piles[size_t(i)]; }
    const CardList& pile(int i) const { return piles[size_t(i)]; }
    int score() const { return pile(DiscardPile).count(); }

    bool operator==(const Game&) const = default;
};

// A card not yet drawn in this shuffle; suit first, then rank, both again
// when the card was drawn before.
TCard DrawRandomCard(Game& game);

// Deals the game with this number into the six piles.
void StartGame(Game& game, int32_t number);

}  // namespace acesup
