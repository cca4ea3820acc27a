/*
 * Checks what happens when a game ends: whether a position is lost, how a loss, a win or a
 * given-up game changes the statistics, and the texts shown to the player. The statistics text
 * rests on a division that allows for zero games and on a formatter with two decimals, so both are
 * tested on their own as well. The formatter's tests go down to neighbouring long double values on
 * either side of a rounding point.
 */
#include "core/game/game_end.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/game/statistics.h"
#include "tests/support/positions.h"

namespace acesup {
namespace {

TEST(IsLost, OnlyWhenNoTestSavesTheGame)
{
    // Four different suits on top, no empty pile and no stock: nothing can be discarded, dealt or
    // moved. Each position further down changes one of these conditions or the discard count.
    const char* stuck = "A: 2C | B: 3D | C: 4H | D: 5S";
    EXPECT_TRUE(IsLost(position(stuck)));
    EXPECT_TRUE(IsLost(withDiscards(position(stuck), 47)));

    EXPECT_FALSE(IsLost(position("A: 2C | B: 3D | C: 4H | D: 5C")));  // a discard is possible
    EXPECT_FALSE(IsLost(position("A: 2C | B: 3D | C: 4H | D: 5S | stock: 6C")));
    EXPECT_FALSE(IsLost(withDiscards(position(stuck), 48)));  // the win's business
    EXPECT_FALSE(IsLost(withDiscards(position(stuck), 50)));
}

TEST(IsLost, AnEmptyTableauPileIsNeverLost)
{
    // The 20 discards keep the count well below 48, so the empty pile alone decides. Even piles of
    // a single card, where a move would only shift the gap, do not count as lost.
    for (const char* text : {"A: 2C | B: 3D | C: 4H", "B: 3D | C: 4H | D: 5S", "A: KH AS | D: 2C", ""})
        EXPECT_FALSE(IsLost(withDiscards(position(text), 20))) << text;
}

// The numbers in a GameStats initializer are games played, games won, highest score and sum of
// scores, in that order. So {5, 2, 25, 150} with a score of 30 becomes {6, 2, 30, 180}, a new
// record.
struct LossCase {
    const char* name;
    GameStats before;
    int score;
    GameStats after;
    bool newRecord;
};

class LossTest : public testing::TestWithParam<LossCase> {};

TEST_P(LossTest, CountsTheGameAndTheScore)
{
    const LossCase& c = GetParam();
    GameStats stats = c.before;
    // recordLoss changes the statistics in place and returns whether the score beat the old best,
    // hence the copy of the constant parameter.
    EXPECT_EQ(recordLoss(stats, c.score), c.newRecord);
    EXPECT_EQ(stats.GamesPlayed, c.after.GamesPlayed);
    EXPECT_EQ(stats.GamesWon, c.after.GamesWon);
    EXPECT_EQ(stats.MaxScore, c.after.MaxScore);
    EXPECT_EQ(stats.SumScore, c.after.SumScore);
}

// A record must be strictly higher: a tie is none, nor is a first game with score 0. The sum is a
// 32-bit unsigned number that wraps: 0xFFFFFFF0 is 16 short of the end, so adding 20 leaves 4.
INSTANTIATE_TEST_SUITE_P(
    Statistics, LossTest,
    testing::Values(LossCase{"BelowBest", {5, 2, 25, 150}, 20, {6, 2, 25, 170}, false},
                    LossCase{"NewBest", {5, 2, 25, 150}, 30, {6, 2, 30, 180}, true},
                    LossCase{"TieWithBest", {5, 2, 30, 150}, 30, {6, 2, 30, 180}, false},
                    LossCase{"FirstLoss", {0, 0, 0, 0}, 7, {1, 0, 7, 7}, true},
                    LossCase{"FirstLossWithoutADiscard", {0, 0, 0, 0}, 0, {1, 0, 0, 0}, false},
                    LossCase{"SumWraps", {1, 0, 10, 0xFFFFFFF0u}, 20, {2, 0, 20, 4}, true}),
    [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST(GameEndStatistics, WinAndGiveUp)
{
    GameStats won{3, 1, 30, 100};
    // A win counts as a score of 48, so the sum goes from 100 to 148 and the best becomes 48.
    recordWin(won);
    EXPECT_EQ(won.GamesPlayed, 4u);
    EXPECT_EQ(won.GamesWon, 2u);
    EXPECT_EQ(won.MaxScore, 48u);
    EXPECT_EQ(won.SumScore, 148u);

    GameStats givenUp{3, 1, 30, 100};
    // Giving up adds a played game but no score, which lowers the average.
    recordGiveUp(givenUp);
    EXPECT_EQ(givenUp.GamesPlayed, 4u);
    EXPECT_EQ(givenUp.GamesWon, 1u);
    EXPECT_EQ(givenUp.MaxScore, 30u);
    EXPECT_EQ(givenUp.SumScore, 100u);
}

TEST(GameEndTexts, AreThePrograms)
{
    EXPECT_EQ(lossQuestion(20, false), "Sorry, there are no more moves.\r\nScore: 20/48\r\n\r\nPlay again?");
    EXPECT_EQ(lossQuestion(30, true),
              "Sorry, there are no more moves.\r\nScore: 30/48\r\n"
              "Congradulations, you broke a new record!\r\nPlay again?");
    EXPECT_EQ(acesBlockQuestion(12),
              "Aces are covering all piles making it impossible to win.\r\nScore 12/48\r\nContinue playing?");
    EXPECT_STREQ(WinQuestion, "Congradulations, you won!\r\nPlay Again?");
    // Ranks count from 0 and suits from 1, so rank 9 is the ten and suit 3 is hearts.
    EXPECT_EQ(revealText(makeCard(0, 1)), "That card is The Ace Of Clubs");
    EXPECT_EQ(revealText(makeCard(9, 3)), "That card is The Ten Of Hearts");
    EXPECT_EQ(revealText(makeCard(12, 4)), "That card is The King Of Spades");
}

TEST(SafeDivide, ZeroDenominatorGivesZero)
{
    EXPECT_EQ(SafeDivide(5, 0), 0.0L);
    EXPECT_EQ(SafeDivide(0, 0), 0.0L);
    EXPECT_EQ(SafeDivide(1, 3), 1.0L / 3.0L);
    // The division is done in long double, not in integers, which would give -1 here.
    EXPECT_EQ(SafeDivide(-6, 4), -1.5L);
}

struct StatisticsCase {
    const char* name;
    GameStats stats;
    const char* decimal;
    const char* thousands;
    const char* text;
};

class StatisticsTextTest : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsTextTest, FormatsEveryLine)
{
    const StatisticsCase& c = GetParam();
    EXPECT_EQ(statisticsText(c.stats, c.decimal, c.thousands), c.text);
}

// The losing percentage is 100 less the winning one, not lost games over played, so with nothing
// played it reads 100.00%. Games lost is an unsigned difference: 1 played less 2 won wraps to
// 4294967295, while the percentages go to 200 and -100. The thousands separator goes into the
// average alone, as in 2469 / 2 = 1,234.50; the counts stay ungrouped.
INSTANTIATE_TEST_SUITE_P(
    Dialog, StatisticsTextTest,
    testing::Values(
        StatisticsCase{"NothingStored", {}, ".", ",",
                       "Games Played: 0\r\nGames won: 0\r\nGames lost: 0\r\nWinning percentage: 0.00%\r\n"
                       "Losing percentage: 100.00%\r\nHighest Score: 0/48\r\nAverage Score: 0.00"},
        StatisticsCase{"ThreePlayedOneWon", {3, 1, 48, 100}, ".", ",",
                       "Games Played: 3\r\nGames won: 1\r\nGames lost: 2\r\nWinning percentage: 33.33%\r\n"
                       "Losing percentage: 66.67%\r\nHighest Score: 48/48\r\nAverage Score: 33.33"},
        StatisticsCase{"DecimalComma", {3, 1, 48, 100}, ",", ".",
                       "Games Played: 3\r\nGames won: 1\r\nGames lost: 2\r\nWinning percentage: 33,33%\r\n"
                       "Losing percentage: 66,67%\r\nHighest Score: 48/48\r\nAverage Score: 33,33"},
        StatisticsCase{"MoreWonThanPlayed", {1, 2, 48, 96}, ".", ",",
                       "Games Played: 1\r\nGames won: 2\r\nGames lost: 4294967295\r\n"
                       "Winning percentage: 200.00%\r\nLosing percentage: -100.00%\r\n"
                       "Highest Score: 48/48\r\nAverage Score: 96.00"},
        StatisticsCase{"ThousandsInTheAverage", {2, 0, 48, 2469}, ".", ",",
                       "Games Played: 2\r\nGames won: 0\r\nGames lost: 2\r\nWinning percentage: 0.00%\r\n"
                       "Losing percentage: 100.00%\r\nHighest Score: 48/48\r\nAverage Score: 1,234.50"},
        StatisticsCase{"MultiByteSeparators", {1, 0, 48, 1234567}, "\xD9\xAB", "\xE2\x80\xAF",
                       "Games Played: 1\r\nGames won: 0\r\nGames lost: 1\r\nWinning percentage: 0\xD9\xAB" "00%\r\n"
                       "Losing percentage: 100\xD9\xAB" "00%\r\nHighest Score: 48/48\r\n"
                       "Average Score: 1\xE2\x80\xAF" "234\xE2\x80\xAF" "567\xD9\xAB" "00"}),
    [](const testing::TestParamInfo<StatisticsCase>& info) { return std::string(info.param.name); });

TEST(FormatTwoDecimals, RoundsTheExactValueHalfAwayFromZero)
{
    // Ties count only where the binary value is an exact tie: 0.125 is one and goes to 0.13, and
    // -0.125 to -0.13. A carry can add a digit and with it a separator, as 999.999 shows, and a
    // negative value that rounds to zero loses its sign.
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.125L, "0.13"},  {0.375L, "0.38"},    {-0.125L, "-0.13"},  {2.0L / 3.0L, "0.67"},
        {1.005L, "1.00"},  // just below the half in binary
        {0.115L, "0.12"},  // just above it
        {99.999L, "100.00"}, {999.999L, "1 000.00"}, {-0.001L, "0.00"},  {-12.5L, "-12.50"},
        {1e20L, "100 000 000 000 000 000 000.00"},    {123.0L, "123.00"}, {1e6L + 0.25L, "1 000 000.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTwoDecimals(c.value, ".", " "), c.text) << double(c.value);
}

// Builds the expected text from integers alone, so no rounding enters it: 7 gives 0.07 and 100
// gives 1.00. It is meant for numbers from 0 up.
std::string hundredthsText(int hundredths)
{
    return std::to_string(hundredths / 100) + "." + char('0' + hundredths / 10 % 10) + char('0' + hundredths % 10);
}

// A plain multiplication by 100 can round a value just under the half onto it, and the formatter
// must not be misled by that.
TEST(FormatTwoDecimals, SplitsOnTheExactHalfEvenWhereTimesHundredRoundsOntoIt)
{
    for (int k = 0; k < 100; ++k) {
        // The largest value whose exact hundredfold lies below k + 0.5.
        const long double half = k + 0.5L;
        // The quotient is only a starting point, as it may be rounded to either side of the true
        // border; the two loops move it to the right neighbour.
        long double below = half / 100;
        // fma rounds once, after the subtraction, so its sign tells truly whether the hundredfold
        // lies below the half. For k = 12 the start is exactly 0.125, which is not below 12.5
        // hundredths, so it moves down one step.
        while (std::fma(100.0L, below, -half) >= 0)
            below = std::nextafter(below, 0.0L);
        // Moves up as long as the next value is still below, so that afterwards the two neighbours
        // lie on different sides of the border.
        while (std::fma(100.0L, std::nextafter(below, 1.0L), -half) < 0)
            below = std::nextafter(below, 1.0L);
        EXPECT_EQ(formatTwoDecimals(below, "."), hundredthsText(k)) << k;
        // The next value up is at the half or above it, so it must give k + 1: for k = 12, 0.125
        // gives 0.13 while its lower neighbour gives 0.12.
        EXPECT_EQ(formatTwoDecimals(std::nextafter(below, 1.0L), "."), hundredthsText(k + 1)) << k;
        // For k = 0 the result is zero, which is shown without a minus sign.
        const std::string negative = k == 0 ? std::string("0.00") : std::string("-").append(hundredthsText(k));
        EXPECT_EQ(formatTwoDecimals(-below, "."), negative) << k;
    }
    // Without a third argument the thousands are not grouped.
    EXPECT_EQ(formatTwoDecimals(1234567.891L, ","), "1234567,89");
}

}  // namespace
}  // namespace acesup
