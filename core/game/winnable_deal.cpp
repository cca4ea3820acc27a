#include "core/game/winnable_deal.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/game/deal.h"

namespace acesup {

SolveResult solveWithin(const Piles& piles, std::chrono::milliseconds limit, std::stop_token stop)
{
    std::stop_source cut;
    const std::stop_callback forward(stop, [&cut] { cut.request_stop(); });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The watch ends at the deadline, or sooner when the search is done and
    // asks it to stop; only at the deadline does it cut the search short.
    std::jthread watch([&cut, deadline](std::stop_token done) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        if (!wake.wait_until(lock, done, deadline, [] { return false; }) && !done.stop_requested())
            cut.request_stop();
    });
    SolveResult result = solvePosition(piles, cut.get_token());
    watch.request_stop();
    return result;
}

std::optional<int32_t> drawWinnableGame(Generator& generator, std::chrono::milliseconds limit,
                                        std::stop_token stop)
{
    while (!stop.stop_requested()) {
        const int32_t number = RandomGameNumber(generator);
        Game game;
        StartGame(game, number);
        if (solveWithin(game.piles, limit, stop).verdict == SolveVerdict::Won)
            return number;
    }
    return std::nullopt;
}

}  // namespace acesup
