/*
 * Answers whether a position can still be won, and turns a win into moves the game itself can
 * replay. A count of the cards settles hopeless positions first; the others go to the fast
 * parallel search, or to the plain one when no start can be built for it. A winning line is
 * shortened, translated and replayed on the caller's piles before it is returned. The key
 * functions carry such lines to and from text.
 */
#include "core/game/solver.h"

#include <algorithm>
#include <thread>

#include "core/game/moves.h"
#include "core/game/solver_engine.h"

namespace acesup {

namespace {

using solver_detail::Step;

std::vector<SolverMove> lineFromSteps(const std::vector<Step>& steps)
{
    std::vector<SolverMove> line;
    for (const Step& s : steps)
        line.push_back({s.kind == Step::Discard ? SolverMove::Discard
                        : s.kind == Step::Move  ? SolverMove::MoveToEmpty
                                                : SolverMove::Deal,
                        s.pile});
    return line;
}

// Whether fewer cards than a win needs could ever be discarded: an ace (or
// a card no rank of the game) never is.
bool tooFewCards(const Piles& piles)
{
    int possible = piles[DiscardPile].count();
    for (int p = PileA; p <= StockPile; ++p)
        for (const TCard& c : piles[size_t(p)].items())
            possible += c.Rank != 0 && c.Rank < RankCount;
    return possible < FullScore;
}

}  // namespace

SolveResult solvePosition(const Piles& piles, std::stop_token stop, unsigned threads)
{
    // The default result already says Lost: 5 cards discarded and 42 that still can be make 47,
    // one short of 48.
    if (tooFewCards(piles))
        return {};
    const auto start = solver_detail::startFrom(piles);
    if (!start)
        return solvePlain(piles, stop);
    SolveResult result;
    const solver_detail::Outcome out = solver_detail::searchInParallel(*start, stop, threads);
    result.positions = out.positions;
    // A stopped search proves nothing, so the verdict must not stay at its default, Lost.
    if (out.cancelled) {
        result.verdict = SolveVerdict::Cancelled;
    } else if (out.won) {
        result.line = lineFromSteps(solver_detail::shortenedLine(*start, out.steps));
        result.verdict = SolveVerdict::Won;
        // A line that does not replay would be a fault of the fast search;
        // the plain search then answers instead.
        if (!lineWins(piles, result.line))
            return solvePlain(piles, stop);
    }
    return result;
}

unsigned solverThreads()
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and
    // turns 12 into 8.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

bool applySolverMove(Piles& piles, const SolverMove& move)
{
    switch (move.kind) {
    case SolverMove::Discard:
        return DiscardFromPile(piles, move.pile);
    case SolverMove::MoveToEmpty:
        return MoveToEmptyPile(piles, move.pile);
    case SolverMove::Deal:
        // A deal counts as a move only if it dealt a card, so a line that deals from an empty
        // stock fails.
        return DealFromStock(piles) > 0;
    }
    return false;
}

std::string moveKeys(const std::vector<SolverMove>& line)
{
    std::string keys;
    for (const SolverMove& m : line) {
        switch (m.kind) {
        case SolverMove::Discard:
            keys += char('a' + m.pile);
            break;
        case SolverMove::MoveToEmpty:
            keys += char('A' + m.pile);
            break;
        case SolverMove::Deal:
            keys += '_';
            break;
        }
    }
    return keys;
}

bool movesFromKeys(std::string_view keys, std::vector<SolverMove>& line)
{
    // Read into a list of its own, so that a bad key leaves the caller's line untouched. "aB_"
    // gives a discard from pile 0, a move from pile 1 and a deal.
    std::vector<SolverMove> read;
    for (char k : keys) {
        if (k >= 'a' && k <= 'd')
            read.push_back({SolverMove::Discard, uint8_t(k - 'a')});
        else if (k >= 'A' && k <= 'D')
            read.push_back({SolverMove::MoveToEmpty, uint8_t(k - 'A')});
        else if (k == '_')
            read.push_back({SolverMove::Deal, 0});
        else
            return false;
    }
    line = std::move(read);
    return true;
}

// The piles come by value, so the replay plays on a copy. The count is taken after the last move,
// so an empty line wins only where enough cards are already discarded.
bool lineWins(Piles piles, const std::vector<SolverMove>& line)
{
    for (const SolverMove& m : line)
        if (!applySolverMove(piles, m))
            return false;
    return piles[DiscardPile].count() >= FullScore;
}

void adviseLargeBlocksWith(void (*advise)(void* block, size_t bytes))
{
    solver_detail::largeBlockAdvice = advise;
}

}  // namespace acesup
