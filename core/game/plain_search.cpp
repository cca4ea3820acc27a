// The plain search: every legal move through the game's own functions, and a
// memo of the exact positions seen. It takes any position the piles can hold,
// duplicate or missing cards included, which is why the fast search hands
// such positions to it.
#include <string>
#include <unordered_set>

#include "core/game/moves.h"
#include "core/game/solver.h"

namespace acesup {

namespace {

struct Cancelled {};

// The memo is dropped when it holds this many positions, so that memory
// stays bounded; the search then only repeats work, it never loses any.
constexpr size_t MemoLimit = 1'000'000;  // some 300 MiB at most

class PlainSearch {
public:
    explicit PlainSearch(std::stop_token stop) : stop_(std::move(stop)) {}

    bool visit(const Piles& piles, bool enteredByMove);

    std::vector<SolverMove> line;
    uint64_t positions = 0;

private:
    struct Frame {
        std::string key;
        bool enteredByMove;
    };

    bool onPathAfterMoves(const std::string& key) const;
    bool tryMove(const Piles& piles, const SolverMove& move);

    std::stop_token stop_;
    std::unordered_set<std::string> seen_;
    std::vector<Frame> path_;
};

// The tableau and the stock, every card value whole, and the score; the
// order of the discard pile never matters.
std::string positionKey(const Piles& piles)
{
    std::string key;
    for (int p = PileA; p <= StockPile; ++p) {
        for (const TCard& c : piles[size_t(p)].items()) {
            const uint32_t v = c.value();
            key.append({char(v), char(v >> 8), char(v >> 16), char(v >> 24)});
        }
        key += '|';
    }
    key += std::to_string(piles[DiscardPile].count());
    return key;
}

// Only moves to empty piles can lead back to a position already on the path;
// after the memo was dropped such a loop must still be caught.
bool PlainSearch::onPathAfterMoves(const std::string& key) const
{
    for (size_t i = path_.size(); i-- > 0;) {
        if (path_[i].key == key)
            return true;
        if (!path_[i].enteredByMove)
            break;
    }
    return false;
}

bool PlainSearch::tryMove(const Piles& piles, const SolverMove& move)
{
    Piles next = piles;
    if (!applySolverMove(next, move))
        return false;
    line.push_back(move);
    if (visit(next, move.kind == SolverMove::MoveToEmpty))
        return true;
    line.pop_back();
    return false;
}

bool PlainSearch::visit(const Piles& piles, bool enteredByMove)
{
    if (piles[DiscardPile].count() >= FullScore)
        return true;
    if ((++positions & 1023) == 0 && stop_.stop_requested())
        throw Cancelled{};
    std::string key = positionKey(piles);
    if (enteredByMove && onPathAfterMoves(key))
        return false;
    if (seen_.size() >= MemoLimit)
        seen_.clear();
    if (!seen_.insert(key).second)
        return false;

    path_.push_back({std::move(key), enteredByMove});
    bool won = false;
    for (int p = PileA; p <= PileD && !won; ++p)
        won = tryMove(piles, {SolverMove::Discard, uint8_t(p)});
    for (int p = PileA; p <= PileD && !won; ++p)
        won = tryMove(piles, {SolverMove::MoveToEmpty, uint8_t(p)});
    if (!won)
        won = tryMove(piles, {SolverMove::Deal, 0});
    path_.pop_back();
    return won;
}

}  // namespace

SolveResult solvePlain(const Piles& piles, std::stop_token stop)
{
    PlainSearch search(std::move(stop));
    SolveResult result;
    result.plainSearch = true;
    try {
        result.verdict = search.visit(piles, false) ? SolveVerdict::Won : SolveVerdict::Lost;
    } catch (const Cancelled&) {
        result.verdict = SolveVerdict::Cancelled;
    }
    if (result.verdict == SolveVerdict::Won)
        result.line = std::move(search.line);
    result.positions = search.positions;
    return result;
}

}  // namespace acesup
