// The high cards' game as a bound of the fast search (see solver_engine.h).
#include "core/game/solver_engine.h"

#include <algorithm>

namespace acesup::solver_detail {

namespace {

// A question's own search stops here and answers "maybe"; what it proved
// lost on the way is kept all the same, as after a win. After such a stop,
// the questions with as many cards left to deal get half as far, down to
// the least; a question answered "lost" gives them the whole limit again.
// Hard questions tend to come in runs at one stage of a game, and a stop
// only says "maybe".
constexpr uint64_t QuestionLimit = 2000;
constexpr uint64_t LeastQuestionLimit = 100;
constexpr size_t UnprovenSlots = size_t(1) << 14;

size_t slotOf(const Key& key)
{
    return size_t((key.a ^ key.b * 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull >> 50);
}

}  // namespace

HighCardsBound::HighCardsBound(const Deck& deck, int from, SharedLostTable* shared) : from_(from), shared_(shared)
{
    deck_.stockCount = deck.stockCount;
    for (int j = 0; j < deck.stockCount; ++j)
        deck_.stock[j] = deck.stock[j] != NoCard && strengthOf(deck.stock[j]) >= from ? deck.stock[j] : NoCard;
    deck_.target = (12 - from) * 4;  // every high card but the aces, counted over the whole pack
    deck_.needsEveryCard = true;
    std::fill(std::begin(limits_), std::end(limits_), QuestionLimit);
}

HighCardsBound::~HighCardsBound()
{
    if (lost_)
        lost_->finishSearch();
}

bool HighCardsBound::provesLost(const Node& node)
{
    Start high;
    high.deck = deck_;
    Node& n = high.node;
    n.stock = node.stock;
    uint64_t nonAces = 0;
    const uint16_t highMask = uint16_t(0x1FFF & ~((1u << from_) - 1));
    for (int s = 0; s < 4; ++s) {
        n.inPlay[s] = node.inPlay[s] & highMask;
        nonAces |= uint64_t(n.inPlay[s] & 0x0FFF) << (16 * s);
    }
    const int nonAcesInPlay = bitCount(nonAces);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < node.len[p]; ++i)
            if (strengthOf(node.card[p][i]) >= from_)
                n.push(p, node.card[p][i]);
    n.discards = int16_t(deck_.target - nonAcesInPlay);

    if (unproven_.empty())
        unproven_.resize(UnprovenSlots);
    const Key key = keyOf(n, true);
    Key& recent = unproven_[slotOf(key)];
    if (recent == key)
        return false;
    if (!lost_ && !shared_)
        lost_ = &VisitedTable::forInnerSearches();
    if (!winnable_)
        winnable_.emplace();
    uint64_t& limit = limits_[n.stock / 4];
    Rules rules;
    rules.highCardsFrom = 0;
    rules.positionLimit = limit;
    const Outcome o =
        shared_ ? search(high, rules, *shared_, &*winnable_) : search(high, {}, rules, lost_, &*winnable_);
    if (o.cancelled) {
        recent = key;
        limit = std::max(LeastQuestionLimit, limit / 2);
        return false;
    }
    if (o.won) {
        recent = key;
        rememberWinnable(n, o.steps);
        return false;
    }
    limit = QuestionLimit;
    return true;
}

// The positions along a winning line can be won too: a later question about
// one just after a deal needs no search, and a question's search that
// reaches one ends there.
void HighCardsBound::rememberWinnable(Node n, const std::vector<Step>& line)
{
    winnable_->insert(keyOf(n, true));
    for (const Step& step : line) {
        applyStep(deck_, n, step);
        const Key key = keyOf(n, true);
        winnable_->insert(key);
        if (step.kind == Step::Deal)
            unproven_[slotOf(key)] = key;
    }
}

}  // namespace acesup::solver_detail
