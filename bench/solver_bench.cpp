// Solver benchmark: solves game numbers drawn as New Game draws them, from a
// fixed seed, and prints the time per deal (median, 99th percentile, worst),
// the peak memory and the share of deals that can be won. `--cap MS` stops a
// deal after so long and counts it as stopped (so a run always ends);
// `--jobs N` solves N deals at a time (peak memory is then for all of them);
// `--threads N` lets each deal's search take N threads (as the game's own
// questions do, one a core).
// `--times FILE` writes each deal's number, time and verdict there, slowest
// first.
//   solver_bench [COUNT] [SEED] [--cap MS] [--jobs N] [--threads N] [--times FILE]
// Cross-check: plays each of COUNT games some random moves into the game,
// then solves the position with every cut of the search and with none (and
// with the plain search when the position is small), and reports any
// disagreement.
//   solver_bench --cross-check [COUNT] [SEED]
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/game/deal.h"
#include "core/game/moves.h"
#include "core/game/position_text.h"
#include "core/game/solver.h"
#include "core/game/solver_engine.h"
#include "program/platform/large_pages.h"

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

// One deal's result: Cancelled when it ran out of its time.
struct Timing {
    double ms;
    int32_t game;
    SolveVerdict verdict;
};

std::string timeText(const std::vector<Timing>& sorted, size_t at, int capMs)
{
    const Timing& t = sorted[std::min(sorted.size() - 1, at)];
    char text[48];
    if (t.verdict == SolveVerdict::Cancelled)
        std::snprintf(text, sizeof text, "over %d ms", capMs);
    else
        std::snprintf(text, sizeof text, "%.2f ms", t.ms);
    return text;
}

void printSummary(FILE* out, std::vector<Timing> timings, int capMs)
{
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms < b.ms; });
    const size_t n = timings.size();
    size_t won = 0, capped = 0, over500 = 0;
    for (const Timing& t : timings) {
        won += t.verdict == SolveVerdict::Won;
        capped += t.verdict == SolveVerdict::Cancelled;
        over500 += t.ms >= 500.0;
    }
    std::fprintf(out, "%zu deals: median %s, 99th percentile %s, worst %s; over 500 ms %.2f%%, stopped at the cap %zu",
                 n, timeText(timings, n / 2, capMs).c_str(), timeText(timings, size_t(0.99 * double(n)), capMs).c_str(),
                 timeText(timings, n - 1, capMs).c_str(), 100.0 * double(over500) / double(n), capped);
    if (capped)
        std::fprintf(out, "; can be won: %.2f%% to %.2f%%\n", 100.0 * double(won) / double(n),
                     100.0 * double(won + capped) / double(n));
    else
        std::fprintf(out, "; can be won: %.2f%%\n", 100.0 * double(won) / double(n));
}

// Solves the deals on `jobs` threads at once; a deal still unsolved after
// `capMs` (0: never) is stopped and counted as such.
int benchmark(int count, uint32_t seed, int capMs, int jobs, int threads, const std::string& timesFile)
{
    const std::vector<int32_t> numbers = gameNumbers(count, seed);
    std::vector<Timing> timings;
    std::mutex lock;
    std::atomic<size_t> next{0};
    int faults = 0;
    const auto begin = std::chrono::steady_clock::now();
    auto work = [&] {
        for (size_t i; (i = next++) < numbers.size();) {
            Game game;
            StartGame(game, numbers[i]);
            std::stop_source stop;
            const auto t0 = std::chrono::steady_clock::now();
            std::jthread timer;
            if (capMs > 0)
                timer = std::jthread([&stop, t0, capMs](std::stop_token done) {
                    std::mutex m;
                    std::condition_variable_any wake;
                    std::unique_lock hold(m);
                    wake.wait_until(hold, done, t0 + std::chrono::milliseconds(capMs), [] { return false; });
                    if (!done.stop_requested())
                        stop.request_stop();
                });
            const SolveResult r = solvePosition(game.piles, stop.get_token(), unsigned(threads));
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            timer = {};
            const bool fault = r.verdict == SolveVerdict::Won && (!lineWins(game.piles, r.line) || r.plainSearch);
            std::lock_guard guard(lock);
            timings.push_back({ms, numbers[i], r.verdict});
            if (fault) {
                ++faults;
                std::fprintf(stderr, "game %d: the winning line does not replay\n", numbers[i]);
            }
            if (timings.size() % 100 == 0)
                printSummary(stderr, timings, capMs);
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int j = 0; j < jobs; ++j)
            workers.emplace_back(work);
    }
    const double totalS = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::printf("deals: %d from seed %u, %d at a time, %d thread%s each, cap %s, %.1f s in all\n", count, seed,
                jobs, threads, threads == 1 ? "" : "s",
                capMs > 0 ? (std::to_string(capMs) + " ms").c_str() : "none", totalS);
    printSummary(stdout, timings, capMs);
    std::printf("peak memory: %.1f MiB (all %d at once)\n", double(peakKiB()) / 1024.0, jobs);
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
    std::printf("slowest:");
    for (size_t i = 0; i < std::min<size_t>(10, timings.size()); ++i)
        std::printf(" %d (%.0f ms%s)", timings[i].game, timings[i].ms,
                    timings[i].verdict == SolveVerdict::Cancelled ? ", stopped" : "");
    std::printf("\n");
    if (!timesFile.empty()) {
        FILE* f = std::fopen(timesFile.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", timesFile.c_str());
            return 1;
        }
        static const char* const verdicts[] = {"won", "lost", "stopped"};
        for (const Timing& t : timings)
            std::fprintf(f, "%d %.3f %s\n", t.game, t.ms, verdicts[int(t.verdict)]);
        std::fclose(f);
    }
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
            solver_detail::search(*start, {}, solver_detail::Rules::withoutCuts());
        bool same = (fast.verdict == SolveVerdict::Won) == uncut.won && !fast.plainSearch;
        // The high cards' game of a long search, from the Eight, at once.
        solver_detail::Rules lowered;
        lowered.lowerHighCardsAfter = 1;
        same = same && solver_detail::search(*start, {}, lowered).won == uncut.won;
        // Three threads that share what they prove lost, from the first
        // hundred positions on.
        same = same && solver_detail::searchInParallel(*start, {}, 3, {}, 100).won == uncut.won;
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
    acesup::adviseLargeBlocksWith(acesup::adviseLargePages);  // as the program does
    std::vector<std::string> args(argv + 1, argv + argc);
    int capMs = 0, jobs = 1, threads = 1;
    // An option's value, taken out of the arguments with its name.
    auto take = [&args](const char* name) {
        std::string value;
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == name) {
                value = args[i + 1];
                args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
                break;
            }
        return value;
    };
    auto option = [&take](const char* name, int& value) {
        const std::string text = take(name);
        if (!text.empty())
            value = std::max(0, std::atoi(text.c_str()));
    };
    option("--cap", capMs);
    option("--jobs", jobs);
    option("--threads", threads);
    const std::string timesFile = take("--times");
    jobs = std::max(1, jobs);
    threads = std::max(1, threads);
    size_t arg = 0;
    const bool check = !args.empty() && args[0] == "--cross-check";
    arg += check;
    const int count = args.size() > arg ? std::max(1, std::atoi(args[arg].c_str())) : check ? 1000 : 10000;
    const uint32_t seed =
        args.size() > arg + 1 ? uint32_t(std::strtoul(args[arg + 1].c_str(), nullptr, 10)) : DefaultSeed;
    return check ? crossCheck(count, seed) : benchmark(count, seed, capMs, jobs, threads, timesFile);
}
