/*
 * A deal depends on nothing but its number: the number becomes the seed, 52 draws that reject
 * repeats fill the stock, and the last four drawn go to A, B, C and D, leaving 48.
 */
#include "core/game/deal.h"

namespace acesup {

int32_t RandomGameNumber(Generator& g)
{
    const uint32_t high = uint32_t(g.RandomFraction() * 65535.0);
    const uint32_t low = uint32_t(g.RandomFraction() * 65535.0);
    return int32_t(high * 65536u + low);
}

TCard DrawRandomCard(Game& game)
{
    for (;;) {
        // Suit comes before rank because each call steps the generator; the other order would
        // change every numbered deal.
        const int suit = int(game.generator.RandomBelow(4)) + 1;
        const int rank = int(game.generator.RandomBelow(13));
        uint8_t& used = game.UsedCards[size_t(rank * 4 + suit - 1)];
        if (used == 1)
            continue;
        used = 1;
        return makeCard(rank, suit);
    }
}

void StartGame(Game& game, int32_t number)
{
    game.generator.GeneratorSeed = uint32_t(number);
    game.GameNumber = number;
    for (auto& p : game.piles)
        p.clear();
    // A finished deal leaves all 52 flags set, so without this reset the next draw would loop
    // forever.
    game.UsedCards.fill(0);
    CardList& stock = game.pile(StockPile);
    for (int i = 0; i < CardCount; ++i)
        stock.add(DrawRandomCard(game));
    for (int p = PileA; p <= PileD; ++p) {
        const TCard top = stock.top();
        game.pile(p).add(top);
        stock.removeTop();
    }
}

}  // namespace acesup
