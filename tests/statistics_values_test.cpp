// The statistics an end of a game writes: read, changed and written back in
// one update, in the order each end writes them.
#include "core/store/statistics_values.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/memory_key.h"

namespace acesup {
namespace {

// One end of a game: what is stored before it, the change with its score, and what must come of
// it. newRecord is the expected return value, and writes is the exact log of the key, order
// included.
struct EndCase {
    const char* name;
    std::optional<GameStats> before;  // none: nothing stored yet
    StatisticsChange change;
    bool newRecord;
    std::vector<std::string> writes;
};

class WriteStatisticsTest : public testing::TestWithParam<EndCase> {};

TEST_P(WriteStatisticsTest, ReadsChangesAndWritesInItsOrder)
{
    const EndCase& c = GetParam();
    MemoryKey key;
    if (c.before) {
        writeDword(key, "GamesPlayed", c.before->GamesPlayed);
        writeDword(key, "GamesWon", c.before->GamesWon);
        writeDword(key, "MaxScore", c.before->MaxScore);
        writeDword(key, "SumScore", c.before->SumScore);
        // The set-up goes through the same key and is logged as well; without this its four writes
        // would stand before the expected ones.
        key.writes.clear();
    }
    EXPECT_EQ(writeStatistics(key, c.change), c.newRecord);
    EXPECT_EQ(key.writes, c.writes);
}

// A loss adds its score, 60 + 20 = 80, and is a record only when it beats the best: 30 against 30
// is none, while 20 with nothing stored beats zero. A win raises the best from 30 to 48 but still
// returns false. Giving up counts the game as played and leaves the sum at 60, its 12 points not
// added. Unchanged values are written all the same.
INSTANTIATE_TEST_SUITE_P(
    Ends, WriteStatisticsTest,
    testing::Values(
        EndCase{"loss_below_the_best", GameStats{4, 1, 25, 60}, {StatisticsChange::Loss, 20}, false,
                {"write GamesPlayed=5", "write GamesWon=1", "write SumScore=80", "write MaxScore=25"}},
        EndCase{"loss_above_the_best", GameStats{4, 1, 25, 60}, {StatisticsChange::Loss, 30}, true,
                {"write GamesPlayed=5", "write GamesWon=1", "write SumScore=90", "write MaxScore=30"}},
        EndCase{"loss_tying_the_best", GameStats{4, 1, 30, 60}, {StatisticsChange::Loss, 30}, false,
                {"write GamesPlayed=5", "write GamesWon=1", "write SumScore=90", "write MaxScore=30"}},
        EndCase{"first_loss", std::nullopt, {StatisticsChange::Loss, 20}, true,
                {"write GamesPlayed=1", "write GamesWon=0", "write SumScore=20", "write MaxScore=20"}},
        EndCase{"win", GameStats{2, 0, 30, 50}, {StatisticsChange::Win, 48}, false,
                {"write SumScore=98", "write MaxScore=48", "write GamesPlayed=3", "write GamesWon=1"}},
        EndCase{"give_up", GameStats{4, 1, 30, 60}, {StatisticsChange::GiveUp, 12}, false,
                {"write GamesPlayed=5", "write SumScore=60", "write MaxScore=30", "write GamesWon=1"}}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(ReadStatistics, MissingValuesReadAsZero)
{
    MemoryKey key;
    // Only one value is stored, to show that each missing one reads as zero by itself and does not
    // void the one present.
    writeDword(key, "GamesWon", 3);
    const GameStats stats = readStatistics(&key);
    EXPECT_EQ(stats.GamesPlayed, 0u);
    EXPECT_EQ(stats.GamesWon, 3u);
    EXPECT_EQ(stats.MaxScore, 0u);
    EXPECT_EQ(stats.SumScore, 0u);
    // A null key stands for no store at all and must read as zeros.
    const GameStats none = readStatistics(nullptr);
    EXPECT_EQ(none.GamesPlayed + none.GamesWon + none.MaxScore + none.SumScore, 0u);
}

}  // namespace
}  // namespace acesup
