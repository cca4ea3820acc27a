// The deals are part of the game: these numbers must never change.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/game/deal.h"

namespace acesup {
namespace {

std::string texts(const std::vector<TCard>& cards)
{
    std::string out;
    for (const TCard& c : cards)
        out += (out.empty() ? "" : " ") + cardText(c);
    return out;
}

// The top of the stock is the end of its item list, so this reads backwards from there. n must not
// exceed the number of cards in the stock, or the range runs past the first item.
std::string stockTopDown(const Game& g, int n)
{
    std::vector<TCard> top(g.pile(StockPile).items().rbegin(), g.pile(StockPile).items().rbegin() + n);
    return texts(top);
}

// Generator steps from the game number to the state after the deal.
int stepsTo(int32_t number, uint32_t finalState)
{
    Generator g;
    g.GeneratorSeed = uint32_t(number);
    int steps = 0;
    // RandomBelow(1) is called only to move the state on. The cap ends the search when finalState
    // is never reached, and the count then fails the comparison.
    while (g.GeneratorSeed != finalState && steps < 100000) {
        g.RandomBelow(1);
        ++steps;
    }
    return steps;
}

struct WorkedDeal {
    int32_t number;
    const char* tableau;
    const char* stockTop8;
    const char* firstDrawn;
    // Each attempt costs two generator steps: game 1 needs 166, so its final state lies 332 steps
    // from its seed.
    int attempts;
    uint32_t seedAfter;
};

TEST(Deal, WorkedExamples)
{
    const WorkedDeal deals[] = {
        {1, "9H QS 2S 6C", "3C KS 6D KD 6S AH 4S KC", "QC", 166, 0xA8F922A5},
        {-5, "9H 7D AC 8C", "AH KH TD 2D 2H KS 3D 7H", "QS", 252, 0xAAFF52E3},
        {0, "8C 6S KD 5H", "TC QS TD 6C 8S 7D 7S KC", "AC", 208, 0x9929AA60},
        {INT32_MIN, "5D QC 8D 4S", "AH 6D 2S QH 9C KD AD 3H", "7H", 199, 0x5EB4CEFA},
    };
    for (const WorkedDeal& d : deals) {
        SCOPED_TRACE(d.number);
        Game g;
        g.generator.GeneratorSeed = 777;  // whatever came before does not matter
        StartGame(g, d.number);
        EXPECT_EQ(g.GameNumber, d.number);
        std::vector<TCard> tops;
        for (int p = PileA; p <= PileD; ++p) {
            ASSERT_EQ(g.pile(p).count(), 1);
            tops.push_back(g.pile(p).top());
        }
        EXPECT_EQ(texts(tops), d.tableau);
        EXPECT_EQ(g.pile(StockPile).count(), 48);
        EXPECT_EQ(g.pile(DiscardPile).count(), 0);
        EXPECT_EQ(stockTopDown(g, 8), d.stockTop8);
        // Index 0 is the bottom of the stock, where the first card drawn lands.
        EXPECT_EQ(cardText(g.pile(StockPile).at(0)), d.firstDrawn);
        EXPECT_EQ(g.generator.GeneratorSeed, d.seedAfter);
        EXPECT_EQ(stepsTo(d.number, d.seedAfter), 2 * d.attempts);
    }
}

TEST(Deal, GameOneDrawOrder)
{
    Game g;
    StartGame(g, 1);
    std::vector<TCard> drawn = g.pile(StockPile).items();
    // The last four cards drawn go to the piles from D back to A. In game 1 they are 6C 2S QS 9H,
    // which reads 9H QS 2S 6C from A to D.
    for (int p = PileD; p >= PileA; --p)
        drawn.push_back(g.pile(p).top());
    EXPECT_EQ(texts(drawn),
              "QC 4C 5H 5C 2D AD AS QD JD TD TS 3D 7D JC 7S JS 2C 7C 8C JH 8H 9C KH TC 3H 8S 9S 4H 3S 8D 4D TH "
              "AC 5D 5S 9D QH 6H 2H 7H KC 4S AH 6S KD 6D KS 3C 6C 2S QS 9H");
}

TEST(Deal, EveryCardOnceAndNumbersDiffer)
{
    for (int32_t n : {7, -7, 123456, INT32_MAX}) {
        Game g;
        StartGame(g, n);
        // A set drops repeats, so 52 entries across all piles mean 52 different cards.
        std::set<uint32_t> seen;
        for (const CardList& p : g.piles)
            for (const TCard& c : p.items())
                seen.insert(c.value());
        EXPECT_EQ(seen.size(), 52u);
        for (uint8_t used : g.UsedCards)
            EXPECT_EQ(used, 1);
    }
    // The sign of the game number must matter: 7 and -7 have to give different stocks.
    Game a, b;
    StartGame(a, 7);
    StartGame(b, -7);
    EXPECT_NE(a.pile(StockPile).items(), b.pile(StockPile).items());
}

TEST(Deal, RandomGameNumberTakesTwoFractions)
{
    // Worked out by hand from the generator's formula.
    const std::pair<uint32_t, int32_t> cases[] = {{0, 2056}, {12345678, -1605794457}, {86399999, -1188626751}};
    for (auto [seed, expected] : cases) {
        // A fresh generator per row keeps one draw from shifting the next.
        Generator g;
        g.SeedFromClock(seed);
        EXPECT_EQ(RandomGameNumber(g), expected) << seed;
    }
}

}  // namespace
}  // namespace acesup
