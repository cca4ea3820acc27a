// Decides exactly whether a position can still be won (48 cards or more on
// the discard pile) and finds a winning line of moves when it can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/cards.h"

namespace acesup {

// One move as the player makes it: a discard or a move to an empty pile from
// tableau pile 0..3 (A..D), or a deal from the stock.
struct SolverMove {
    enum Kind : uint8_t { Discard, MoveToEmpty, Deal };
    Kind kind = Deal;
    uint8_t pile = 0;  // unused for Deal

    friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

enum class SolveVerdict { Won, Lost, Cancelled };

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Lost;
    std::vector<SolverMove> line;  // for Won: replays to 48 discards
    uint64_t positions = 0;        // positions the search looked at
    bool plainSearch = false;      // the position needed the plain search
};

// Searches from any position: a dealt game, a loaded one (any count of valid
// cards, a stock of any length, even duplicate cards). Returns Cancelled as
// soon as the caller asks it to stop; it never gives up on its own. A long
// search takes up to `threads` threads; the verdict is the same.
SolveResult solvePosition(const Piles& piles, std::stop_token stop = {}, unsigned threads = 1);

// The threads one search had best take on this machine: one a core, up to
// eight (more save little: the threads share one table).
unsigned solverThreads();

// The plain search: every legal move, a memo of exact positions, nothing
// else. Slow, but it follows the game's own moves to the letter, so it takes
// any position and serves as the reference the fast search is checked by.
SolveResult solvePlain(const Piles& piles, std::stop_token stop = {});

// Applies one move through the game's own rules; false when it changes
// nothing (the move was not legal there).
bool applySolverMove(Piles& piles, const SolverMove& move);

// The keys a player presses for a line: a-d discard, A-D move to an empty
// pile, '_' deals. movesFromKeys reads them back; false on any other key.
std::string moveKeys(const std::vector<SolverMove>& line);
bool movesFromKeys(std::string_view keys, std::vector<SolverMove>& line);

// Whether the line replays through the game's moves to 48 discards or more.
bool lineWins(Piles piles, const std::vector<SolverMove>& line);

// Lets the solver's large tables ask the system for large pages (see
// solver_table.h): `advise` is shown each such block. Set once, before the
// first search.
void adviseLargeBlocksWith(void (*advise)(void* block, size_t bytes));

}  // namespace acesup
