// Winnable deals as New Game draws them, and the solver's answer bounded in
// time.
#include "core/game/winnable_deal.h"

#include <gtest/gtest.h>

#include "core/game/deal.h"

namespace acesup {
namespace {

using namespace std::chrono_literals;

// Seeded at midnight, the generator draws game 2056 first (lost), then
// -596888612 (won): the draw passes the first over, and a copy of the
// generator that draws on gives the numbers after it.
TEST(WinnableDeal, DrawsOnUntilTheSolverWins)
{
    Generator generator;
    generator.SeedFromClock(0);
    Generator plain = generator;
    ASSERT_EQ(RandomGameNumber(plain), 2056);
    ASSERT_EQ(RandomGameNumber(plain), -596888612);
    EXPECT_EQ(drawWinnableGame(generator, 60s), -596888612);
    EXPECT_EQ(generator, plain);
}

TEST(WinnableDeal, AStopEndsTheDraw)
{
    std::stop_source stop;
    stop.request_stop();
    Generator generator;
    EXPECT_EQ(drawWinnableGame(generator, 60s, stop.get_token()), std::nullopt);
}

// Within its time the answer is the solver's own.
TEST(WinnableDeal, AnAnswerInTimeIsTheSolversAnswer)
{
    for (int32_t number : {2056, -596888612}) {
        Game game;
        StartGame(game, number);
        EXPECT_EQ(solveWithin(game.piles, 60s).verdict, solvePosition(game.piles).verdict) << number;
    }
}

}  // namespace
}  // namespace acesup
