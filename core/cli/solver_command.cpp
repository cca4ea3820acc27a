/*
 * Runs the solver from the command line and prints the outcome. runSolverCommand converts all the
 * numbers before a game is solved, so a bad one ends with status 2 and nothing written to out.
 * With --solve the games are taken one after another and the solver is given several threads where
 * solverThreads() allows; the census solves each game on a single thread and runs games side by
 * side.
 */
#include "core/cli/solver_command.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "core/cli/command_line.h"
#include "core/game/deal.h"
#include "core/game/solver.h"

namespace acesup {

namespace {

constexpr const char* Usage = "usage: acesup --solve GAME [GAME ...] | --census FIRST LAST";

bool solvedWon(int32_t number, unsigned threads, std::vector<SolverMove>* line = nullptr)
{
    Game game;
    StartGame(game, number);
    SolveResult result = solvePosition(game.piles, {}, threads);
    if (line)
        *line = std::move(result.line);
    return result.verdict == SolveVerdict::Won;
}

int solveEach(const std::vector<int32_t>& numbers, std::ostream& out)
{
    for (int32_t n : numbers) {
        std::vector<SolverMove> line;
        if (solvedWon(n, solverThreads(), &line))
            out << n << " won " << moveKeys(line) << '\n';
        else
            out << n << " lost\n";
        // Flushed after each game, so a program reading through a pipe gets a result without
        // waiting for the later games.
        out.flush();
    }
    return 0;
}

int census(int32_t first, int32_t last, std::ostream& out)
{
    // Counted in 64 bits: the range from -2147483648 to 2147483647 holds 4294967296 games, too
    // many for an int32_t.
    const int64_t count = int64_t(last) - first + 1;
    std::atomic<int64_t> next{0}, won{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread stops at the
        // first index that is not below count.
        for (int64_t i; (i = next++) < count;)
            if (solvedWon(int32_t(first + i), 1))  // every core has deals of its own
                ++won;
    };
    // hardware_concurrency() may return 0 when the number is unknown. The calling thread works
    // too, so the pool gets one thread fewer.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The threads use local variables of this function by reference, and won is final only after
    // the last join.
    for (std::thread& t : pool)
        t.join();

    char share[32];
    std::snprintf(share, sizeof share, "%.2f", 100.0 * double(won) / double(count));
    out << "games " << first << " to " << last << ": " << won << " of " << count << " can be won (" << share
        << "%)\n";
    return 0;
}

}  // namespace

std::optional<int> runSolverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || (args[0] != "--solve" && args[0] != "--census"))
        return std::nullopt;
    std::vector<int32_t> numbers;
    for (size_t i = 1; i < args.size(); ++i) {
        const Result<int32_t> n = ParseInteger(args[i]);
        if (!n) {
            err << "acesup: '" << args[i] << "' is not a game number\n" << Usage << '\n';
            return 2;
        }
        numbers.push_back(*n);
    }
    if (args[0] == "--solve") {
        if (numbers.empty()) {
            err << Usage << '\n';
            return 2;
        }
        return solveEach(numbers, out);
    }
    // FIRST may equal LAST; refusing a reversed range keeps count at 1 or more for the division in
    // census.
    if (numbers.size() != 2 || numbers[0] > numbers[1]) {
        err << Usage << '\n';
        return 2;
    }
    return census(numbers[0], numbers[1], out);
}

}  // namespace acesup
