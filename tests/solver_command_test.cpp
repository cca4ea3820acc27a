// acesup --solve and --census, through the core function main() calls.
#include <gtest/gtest.h>

#include <sstream>

#include "core/cli/solver_command.h"
#include "core/game/deal.h"
#include "core/game/solver.h"

namespace acesup {
namespace {

// An empty code means the arguments were not a solver command at all, which differs from status 0
// (done) and 2 (bad arguments).
struct Outcome {
    std::optional<int> code;
    std::string out, err;
};

Outcome run(std::vector<std::string> args)
{
    std::ostringstream out, err;
    Outcome r;
    r.code = runSolverCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(SolverCommand, OtherCommandLinesAreNotIt)
{
    // The last case shows that --solve counts only as the first argument.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"5"}, {"/L"}, {"/"}, {"--help"}, {"5", "--solve", "1"}}) {
        const Outcome r = run(args);
        EXPECT_FALSE(r.code);
        EXPECT_EQ(r.out + r.err, "");
    }
}

TEST(SolverCommand, SolveWritesALinePerGameWhoseKeysWin)
{
    // Game numbers are read as the program reads them: 0x3 is game 3.
    const Outcome r = run({"--solve", "1", "9", "0x3"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> seen;
    while (std::getline(lines, line))
        seen.push_back(line);
    // Stops the test here on a wrong count, since the checks below index up to seen[2].
    ASSERT_EQ(seen.size(), 3u) << r.out;
    EXPECT_EQ(seen[1], "9 lost");
    for (const auto& [index, number] : {std::pair{0, 1}, std::pair{2, 3}}) {
        const std::string prefix = std::to_string(number) + " won ";
        ASSERT_EQ(seen[size_t(index)].rfind(prefix, 0), 0u) << seen[size_t(index)];
        std::vector<SolverMove> moves;
        // The keys are replayed on a fresh deal, so a different winning line from the solver
        // passes too.
        ASSERT_TRUE(movesFromKeys(seen[size_t(index)].substr(prefix.size()), moves));
        Game game;
        StartGame(game, number);
        EXPECT_TRUE(lineWins(game.piles, moves)) << seen[size_t(index)];
    }
}

TEST(SolverCommand, CensusCountsTheGamesThatCanBeWon)
{
    const Outcome r = run({"--census", "8", "11"});
    ASSERT_EQ(r.code, 0);
    // Both ends count: 8, 9, 10 and 11 make four games.
    EXPECT_EQ(r.out, "games 8 to 11: 2 of 4 can be won (50.00%)\n");
    EXPECT_EQ(r.err, "");
}

TEST(SolverCommand, BadArgumentsGetTheUsageAndStatusTwo)
{
    // 2147483648 is one more than an int32_t holds, and 5 to 1 is a range that runs backwards.
    const std::vector<std::vector<std::string>> bad = {
        {"--solve"},          {"--solve", "x"},     {"--solve", "1", "2147483648"}, {"--solve", "1.5"},
        {"--census"},         {"--census", "1"},    {"--census", "5", "1"},         {"--census", "1", "2", "3"},
        {"--census", "1", ""},
    };
    for (const auto& args : bad) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args.size();
        // Holds even for "1" followed by 2147483648: a good game before a bad one gets no line.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: acesup --solve GAME [GAME ...] | --census FIRST LAST\n"), std::string::npos)
            << r.err;
    }
}

}  // namespace
}  // namespace acesup
