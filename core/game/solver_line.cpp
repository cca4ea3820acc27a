// Shortens a winning line round by round. The search tries moves to empty
// piles early, so the line it finds may hop a lone card round the empty
// piles before it settles; a player asking for a hint should see only the
// moves that matter.
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/game/solver_engine.h"

namespace acesup::solver_detail {

namespace {

// Past this many positions in one round, its steps stay as found.
constexpr size_t RoundLimit = 20000;

struct KeyHash {
    size_t operator()(const Key& k) const { return size_t(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

struct Reached {
    Node node;
    int parent;
    Step step;
};

// The fewest discards and moves from `from` to the position of `to` (or,
// when `toWin`, to any position with the winning discards), or nothing.
std::optional<std::vector<Step>> shortestRound(const Deck& deck, const Node& from, const Node& to, bool toWin)
{
    const Key target = keyOf(to, false);
    auto reachedEnd = [&](const Node& n) { return toWin ? n.discards >= deck.target : keyOf(n, false) == target; };
    std::vector<Reached> reached{{from, -1, {}}};
    std::unordered_set<Key, KeyHash> seen{keyOf(from, false)};
    for (size_t i = 0; i < reached.size() && reached.size() < RoundLimit; ++i) {
        if (reachedEnd(reached[i].node)) {
            std::vector<Step> steps;
            for (int at = int(i); reached[size_t(at)].parent >= 0; at = reached[size_t(at)].parent)
                steps.insert(steps.begin(), reached[size_t(at)].step);
            return steps;
        }
        for (uint8_t p = 0; p < 4; ++p)
            for (const Step::Kind kind : {Step::Discard, Step::Move}) {
                Node next = reached[i].node;
                if (applyStep(deck, next, {kind, p}) && seen.insert(keyOf(next, false)).second)
                    reached.push_back({next, int(i), {kind, p}});
            }
    }
    return std::nullopt;
}

}  // namespace

std::vector<Step> shortenedLine(const Start& start, const std::vector<Step>& line)
{
    std::vector<Step> shortened;
    Node n = start.node;
    for (size_t first = 0; first < line.size();) {
        size_t end = first;
        Node roundEnd = n;
        for (; end < line.size() && line[end].kind != Step::Deal; ++end)
            applyStep(start.deck, roundEnd, line[end]);
        const bool last = end == line.size();
        const auto round = shortestRound(start.deck, n, roundEnd, last && roundEnd.discards >= start.deck.target);
        if (round)
            shortened.insert(shortened.end(), round->begin(), round->end());
        else
            shortened.insert(shortened.end(), line.begin() + long(first), line.begin() + long(end));
        n = roundEnd;
        if (!last) {
            applyStep(start.deck, n, line[end]);
            shortened.push_back(line[end]);
        }
        first = end + 1;
    }
    return shortened;
}

}  // namespace acesup::solver_detail
