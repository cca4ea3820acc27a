// Solves whatever piles the bytes make: each three bytes put a card (rank and
// suit bytes taken as they are, so also duplicates and values no card has)
// on one of the six piles. Whatever the piles, the solver must not crash, must
// stop when asked, and a line it calls winning must win through the game's
// moves.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "core/game/solver.h"

namespace {

using namespace acesup;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Piles piles;
    for (size_t i = 0; i + 3 <= size && i < 3 * 64; i += 3)
        piles[data[i] % PileCount].add(makeCard(data[i + 1], data[i + 2]));

    // A long search is cut off after a moment: it must say so.
    std::stop_source stop;
    std::jthread timer([&stop](std::stop_token finished) {
        for (int i = 0; i < 20 && !finished.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stop.request_stop();
    });
    const SolveResult r = solvePosition(piles, stop.get_token());
    timer.request_stop();
    if (r.verdict == SolveVerdict::Won)
        check(lineWins(piles, r.line));
    else
        check(r.line.empty());
    return 0;
}
