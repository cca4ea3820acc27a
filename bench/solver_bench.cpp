// Solver benchmark: solves game numbers drawn as New Game draws them, from a
// fixed seed, and prints the time per deal (median, 99th percentile, worst),
// the peak memory and the share of deals that can be won.
//   solver_bench [COUNT] [SEED]
// Cross-check: plays each of COUNT games some random moves into the game,
// then solves the position with every cut of the search and with none (and
// with the plain search when the position is small), and reports any
// disagreement.
//   solver_bench --cross-check [COUNT] [SEED]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/game/deal.h"
#include "core/game/moves.h"
#include "core/game/position_text.h"
#include "core/game/solver.h"
#include "core/game/solver_engine.h"

using namespace acesup;

namespace {

constexpr uint32_t DefaultSeed = 20240611;

std::vector<int32_t> gameNumbers(int count, uint32_t seed)
{
    Generator g;
    g.GeneratorSeed = seed;
    std::vector<int32_t> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(RandomGameNumber(g));
    return numbers;
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double percentile(const std::vector<double>& sorted, double share)
{
    return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
}

int benchmark(int count, uint32_t seed)
{
    struct Timing {
        double ms;
        int32_t game;
    };
    std::vector<Timing> timings;
    int won = 0, faults = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int32_t number : gameNumbers(count, seed)) {
        Game game;
        StartGame(game, number);
        const auto t0 = std::chrono::steady_clock::now();
        const SolveResult r = solvePosition(game.piles);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        timings.push_back({ms, number});
        if (r.verdict == SolveVerdict::Won) {
            ++won;
            if (!lineWins(game.piles, r.line) || r.plainSearch) {
                ++faults;
                std::fprintf(stderr, "game %d: the winning line does not replay\n", number);
            }
        }
        if (timings.size() % 100 == 0) {
            std::vector<double> sofar;
            for (const Timing& t : timings)
                sofar.push_back(t.ms);
            std::sort(sofar.begin(), sofar.end());
            std::fprintf(stderr, "%zu deals: median %.2f ms, 99th percentile %.1f ms, worst %.1f ms, %d won\n",
                         timings.size(), percentile(sofar, 0.5), percentile(sofar, 0.99), sofar.back(), won);
        }
    }
    const double totalS = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::vector<double> ms;
    for (const Timing& t : timings)
        ms.push_back(t.ms);
    std::sort(ms.begin(), ms.end());
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
    std::printf("deals: %d from seed %u, %.1f s in all\n", count, seed, totalS);
    std::printf("time per deal: median %.2f ms, 99th percentile %.1f ms, worst %.1f ms (game %d)\n",
                percentile(ms, 0.5), percentile(ms, 0.99), ms.back(), timings.front().game);
    std::printf("peak memory: %.1f MiB\n", double(peakKiB()) / 1024.0);
    std::printf("can be won: %d of %d (%.2f%%)\n", won, count, 100.0 * won / count);
    std::printf("slowest:");
    for (size_t i = 0; i < std::min<size_t>(10, timings.size()); ++i)
        std::printf(" %d (%.0f ms)", timings[i].game, timings[i].ms);
    std::printf("\n");
    return faults ? 1 : 0;
}

// A position some way into the game: along a winning line when a quick
// search finds one, then a few random moves off it; otherwise played by a
// careless player (mostly discards, now and then a move or an early deal).
// Either way until the stock holds no more than `stockLeft` cards.
Piles playedInto(int32_t number, Generator& g, int stockLeft)
{
    Game game;
    StartGame(game, number);
    Piles& piles = game.piles;
    std::stop_source timeout;
    std::jthread timer([&timeout](std::stop_token cancelled) {
        for (int i = 0; i < 20 && !cancelled.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        timeout.request_stop();
    });
    const SolveResult r = solvePosition(piles, timeout.get_token());
    for (const SolverMove& m : r.line) {
        if (piles[StockPile].count() <= stockLeft)
            break;
        applySolverMove(piles, m);
    }
    for (int off = int(g.RandomBelow(3)); off > 0 || piles[StockPile].count() > stockLeft; --off) {
        const int p = int(g.RandomBelow(4));
        const uint32_t r = g.RandomBelow(20);
        if (r == 0 || !MovesAvailable(piles)) {
            if ((r > 10 || !MoveToEmptyPile(piles, p)) && !DealFromStock(piles))
                break;
        } else {
            DiscardFromPile(piles, p);
        }
    }
    return piles;
}

int crossCheck(int count, uint32_t seed)
{
    Generator g;
    g.GeneratorSeed = seed;
    int disagreements = 0, won = 0, plainChecked = 0;
    for (int i = 0; i < count; ++i) {
        const int32_t number = RandomGameNumber(g);
        const Piles piles = playedInto(number, g, int(g.RandomBelow(4)) * 4);
        const SolveResult fast = solvePosition(piles);
        const auto start = solver_detail::startFrom(piles);
        const solver_detail::Outcome uncut =
            solver_detail::search(*start, {}, {false, false, false});
        bool same = (fast.verdict == SolveVerdict::Won) == uncut.won && !fast.plainSearch;
        if (fast.verdict == SolveVerdict::Won)
            same = same && lineWins(piles, fast.line);
        int inPlay = 0;
        for (int p = PileA; p <= StockPile; ++p)
            inPlay += piles[size_t(p)].count();
        if (inPlay <= 24) {
            ++plainChecked;
            same = same && (solvePlain(piles).verdict == fast.verdict);
        }
        won += fast.verdict == SolveVerdict::Won;
        if (!same) {
            ++disagreements;
            std::printf("DISAGREE game %d: %s\n", number, positionText(piles).c_str());
        }
        if ((i + 1) % 100 == 0)
            std::fprintf(stderr, "%d positions...\n", i + 1);
    }
    std::printf("positions: %d (%d won, %d also by the plain search), disagreements: %d\n", count, won,
                plainChecked, disagreements);
    return disagreements ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int arg = 1;
    const bool check = argc > 1 && std::string(argv[1]) == "--cross-check";
    arg += check;
    const int count = argc > arg ? std::max(1, std::atoi(argv[arg])) : check ? 1000 : 10000;
    const uint32_t seed = argc > arg + 1 ? uint32_t(std::strtoul(argv[arg + 1], nullptr, 10)) : DefaultSeed;
    return check ? crossCheck(count, seed) : benchmark(count, seed);
}
