// Game numbers that can be won, drawn as New Game draws any number, and a
// solver's answer bounded in time.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "core/game/generator.h"
#include "core/game/solver.h"

namespace acesup {

// solvePosition, cut short after limit: Cancelled then, as when stop is
// asked for.
SolveResult solveWithin(const Piles& piles, std::chrono::milliseconds limit, std::stop_token stop = {});

// Draws game numbers from the generator, as New Game does, until the solver
// wins one within limit; a number that takes longer is passed over like one
// that cannot be won. None once stop is asked for.
std::optional<int32_t> drawWinnableGame(Generator& generator, std::chrono::milliseconds limit,
                                        std::stop_token stop = {});

}  // namespace acesup
