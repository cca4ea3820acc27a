// The fast search: a depth-first search over Nodes with a memo of exact
// positions, cut down by rules that never lose a win. Each rule says why.
//
// Lowest of its suit. A card that can be discarded and is the lowest of its
// suit still in play (tableau or stock) is discarded at once: the only use of
// keeping a card is to discard a lower card of its suit later, there is none,
// and with the card gone every line of the game stays playable. (An extra
// empty pile can take a move the game sends elsewhere, but the moved card can
// always go on from there to where it went before, since the game looks for
// empty piles in the same round order.)
//
// Empty stock. Then the highest top card of each suit can only be replaced by
// a higher one, so a card that can be discarded never needs to stay as a
// discarder: every discard is made at once. The piles' order no longer
// matters either, so positions are remembered without it, and a lone card is
// never moved to another empty pile.
//
// Bounds. A deal that strands its cards (four suits, and no way on from
// them) loses the game from the first position on, whatever is played
// before it. Positions whose aces block for good are cut off, and so are
// positions, just after a deal, that cannot be won without moves to empty
// piles or whose high cards' game cannot be won (solver_bounds.cpp,
// HighCardsBound; once the search has grown, that game takes in the Eights).
// Between deals the no-moves test would mostly play again the discards it
// has already played hopefully, so it waits for the deal, unless a card
// owes a discard (below), which it then holds back.
//
// Keeping a card that could go. Once discarding a card X from a position has
// been searched and lost, any other line from there that wins must use X to
// discard a card that no other top card could take at that moment: a line
// that never does so plays just as well with X gone (an extra empty pile
// only asks for a hop, as above), and would win after that discard. So in
// the other lines X owes a discard. It may not go until it has paid, and a
// line where it can no longer pay (it is the lowest of its suit left, or the
// rules above would discard it at once) is cut. A position searched or cut
// while something is owed is therefore lost outright (the lines that pay
// were searched; the others would win after the lost discard), so the memo
// keeps it as any other. The same holds for any card, buried or not, of a
// position whose version without that card is known lost: just after each
// deal, the memo is asked about every card but the four just dealt. The
// no-moves test holds a card that owes back until it might have paid, and
// is asked again each time a discard has lost and its card begins to owe,
// and at each position entered while a card owes.
//
// The memo. Positions just after a deal (and the first) go to the search's
// large table, or to the one the threads share; the memo questions above
// are about such positions. Positions between two deals, most of all, go to
// a small table of the thread's own that stays near the core: a read from
// far memory cost each of them more than the rest of its visit, and a
// position met again between deals was nearly always met shortly before
// (the slowest deals visit 5 to 13% more positions so, in a fifth less time).
#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "core/game/solver_engine.h"
#include "core/game/solver_table.h"

namespace acesup::solver_detail {

// An exact key: which cards lie above a pile's bottom card, the four bottom
// cards and the stock count. A pile's upper cards are always cards dealt to
// that pile, in dealing order, so these fix the position. With the stock
// empty, piles of at most one card may be reordered freely, so their bottoms
// are sorted.
Key keyOf(const Node& n, bool unorderedWhenEmpty)
{
    const uint64_t upper = n.upper;
    uint32_t slot[4];
    for (int p = 0; p < 4; ++p)
        slot[p] = n.len[p] ? uint32_t(n.card[p][0] + 1) : 0u;
    if (!n.stock && unorderedWhenEmpty) {
        uint32_t loose[4];
        int count = 0;
        for (int p = 0; p < 4; ++p)
            if (n.len[p] <= 1) {
                int i = count++;
                for (; i > 0 && loose[i - 1] > slot[p]; --i)
                    loose[i] = loose[i - 1];
                loose[i] = slot[p];
            }
        for (int p = 0, i = 0; p < 4; ++p)
            if (n.len[p] <= 1)
                slot[p] = loose[i++];
    }
    return {upper | uint64_t(n.stock) << 52, uint64_t(slot[0]) | uint64_t(slot[1]) << 6 |
                                                 uint64_t(slot[2]) << 12 | uint64_t(slot[3]) << 18};
}

Key keyWithout(const Node& n, const Key& key, int p, int i)
{
    Key without = key;
    if (i > 0) {
        without.a &= ~(uint64_t(1) << n.card[p][i]);
        return without;
    }
    // The card above becomes the bottom one.
    const int shift = 6 * p;
    const uint64_t bottom = n.len[p] > 1 ? uint64_t(n.card[p][1]) + 1 : 0;
    if (n.len[p] > 1)
        without.a &= ~(uint64_t(1) << n.card[p][1]);
    without.b = (without.b & ~(uint64_t(63) << shift)) | bottom << shift;
    return without;
}

namespace {

class Search {
public:
    Search(const Deck& deck, std::stop_token stop, Rules rules, VisitedTable* shared,
           const WinnableSet* winnable = nullptr)
        : deck_(deck), stop_(std::move(stop)), rules_(rules),
          seen_(shared ? shared : &VisitedTable::forNewSearch()), ownsTable_(!shared), keepsLostOnly_(shared),
          seenOnlyHere_(shared ? &VisitedTable::forQuestion() : nullptr), winnable_(winnable)
    {
        if (rules_.bounds && deck_.needsEveryCard && rules_.highCardsFrom > 0)
            highCards_.emplace(deck_, rules_.highCardsFrom);
        if (!shared)
            rounds_ = &VisitedTable::forRounds();
    }
    // One of the threads of a search that share what they prove lost, in
    // `lost`, and what their high cards' games prove lost, in `highLost`;
    // `variant` orders its moves apart from the other threads'. Such a
    // search is never a short one, so its high cards' game takes in the
    // lower strength from the start.
    Search(const Deck& deck, std::stop_token stop, Rules rules, SharedLostTable& lost, SharedLostTable* highLost,
           unsigned variant, const WinnableSet* winnable = nullptr)
        : deck_(deck), stop_(std::move(stop)), rules_(rules), common_(&lost), keepsLostOnly_(true),
          seenOnlyHere_(highLost ? &VisitedTable::forNewSearch() : &VisitedTable::forQuestion()),
          ownsSeenOnlyHere_(highLost), winnable_(winnable), variant_(variant)  // a thread's main search, or a question
    {
        if (rules_.bounds && deck_.needsEveryCard && rules_.highCardsFrom > 0) {
            const bool lower = rules_.lowerHighCardsAfter && rules_.highCardsFrom > 1;
            highCards_.emplace(deck_, rules_.highCardsFrom - lower, highLost);
            highCardsLowered_ = true;
        }
        if (highLost)
            rounds_ = &VisitedTable::forRounds();
    }
    ~Search()
    {
        if (ownsTable_)
            seen_->finishSearch();
        if (ownsSeenOnlyHere_)
            seenOnlyHere_->finishSearch();
    }

    // acesMoved: whether the move that led here moved or dealt an ace; no
    // other move changes what the aces test sees.
    // Takes the position to play on (its forced discards are made in it).
    bool visit(Node& n, bool enteredByMove, bool acesMoved);

    std::vector<Step> steps;
    uint64_t positions = 0;
    bool cancelled = false;  // then every visit returns at once (cheaper than a throw)

private:
    enum class Forced { None, Made, Lost };
    Forced forcedDiscard(Node& n);
    static void fulfil(Node& n, int p);
    static bool oweInVain(const Node& n);
    void oweWhereLostWithout(Node& n, const Key& key) const;
    bool revisitsPath(const Key& key);
    bool highCardsProveLost(const Node& n);
    bool tryDiscards(Node& n, bool& lost);
    enum class Movers { Aces, Others };
    bool tryMoves(const Node& n, Movers movers);
    bool tryDeal(const Node& n);
    bool child(Node& next, Step step, bool byMove, bool acesMoved);

    const Deck& deck_;
    std::stop_token stop_;
    Rules rules_;
    VisitedTable* seen_ = nullptr;  // alone, or
    SharedLostTable* common_ = nullptr;  // shared with other threads
    bool ownsTable_ = false;
    // The table holds only positions proven lost, never one in progress: a
    // position goes in when its search ends lost, unless it was cut only as
    // a way back to a position still in progress. Such a one goes to a
    // table of this search's own, so that it too is searched only once.
    bool keepsLostOnly_ = false;
    VisitedTable* seenOnlyHere_ = nullptr;
    bool ownsSeenOnlyHere_ = false;
    const WinnableSet* winnable_ = nullptr;
    std::optional<HighCardsBound> highCards_;
    bool highCardsLowered_ = false;
    bool dealtIn_ = true;  // the position being entered comes from a deal (or is the first)
    // A main search's positions between two deals, whatever the mode, in a
    // table of its thread's own (null: none; see the memo, above).
    VisitedTable* rounds_ = nullptr;
    struct Frame {
        Key key;
        bool enteredByMove;
    };
    std::vector<Frame> path_;
    // The highest place on the path to which a way back was cut, in the
    // search of the positions below it (SIZE_MAX: none).
    size_t lowestRevisited_ = SIZE_MAX;
    unsigned variant_ = 0;
    unsigned salt_ = 0;  // turns the order of moves, for variant_ > 1

    void prefetch(const Key& key) const { common_ ? common_->prefetch(key) : seen_->prefetch(key); }
    void prefetchQuestion(const Key& key) const
    {
        common_ ? common_->prefetchQuestion(key) : seen_->prefetchQuestion(key);
    }
    bool knownLost(const Key& key) const { return common_ ? common_->contains(key) : seen_->contains(key); }
    // False when the position was seen before (alone) or proven lost (shared).
    bool enter(const Key& key, bool dealt)
    {
        if (rounds_ && !dealt)
            return rounds_->insert(key);
        if (!keepsLostOnly_)
            return seen_->insert(key);
        if (common_) {
            common_->checkIn();
            if (common_->contains(key))
                return false;
        } else if (seen_->contains(key)) {
            return false;
        }
        return !seenOnlyHere_->contains(key);
    }
    // `onItsOwn`: not cut only as a way back to a position in progress.
    void rememberLost(const Key& key, bool onItsOwn, bool dealt)
    {
        if (!keepsLostOnly_ || cancelled || (rounds_ && !dealt))
            return;
        if (!onItsOwn)
            seenOnlyHere_->insert(key);
        else if (common_)
            shareLost(key);
        else
            seen_->insert(key);
    }
    // A position proven lost goes to the shared table a few proofs later,
    // when what the insert changes has come from far memory: until then
    // only this thread's own questions miss it, and it is only searched
    // once more if met again.
    void shareLost(const Key& key)
    {
        Key& slot = toShare_[sharedCount_++ % ToShare];
        if (sharedCount_ > ToShare)
            common_->insert(slot);
        slot = key;
        common_->prefetchInsert(key);
    }
public:
    // Puts in the shared table what waits to go there.
    void shareTheRest()
    {
        for (uint64_t i = sharedCount_ > ToShare ? sharedCount_ - ToShare : 0; i < sharedCount_; ++i)
            common_->insert(toShare_[i % ToShare]);
        sharedCount_ = 0;
    }
private:
    static constexpr unsigned ToShare = 8;
    Key toShare_[ToShare];
    uint64_t sharedCount_ = 0;
    void rotate(int (&order)[4], int count) const;
};

void Search::rotate(int (&order)[4], int count) const
{
    if (!variant_ || count < 2)
        return;
    // The second thread takes each kind of move in the first's order turned
    // round, so that the two meet as late as possible in what both must
    // search (on the ten slowest deals, 3% fewer positions in all and some
    // 5% less time than a turn by a number drawn from the position).
    if (variant_ == 1) {
        std::reverse(order, order + count);
        return;
    }
    const int by = int(salt_ % unsigned(count));
    int turned[4];
    for (int i = 0; i < count; ++i)
        turned[i] = order[(i + by) % count];
    std::copy(turned, turned + count, order);
}

bool Search::child(Node& next, Step step, bool byMove, bool acesMoved)
{
    steps.push_back(step);
    if (visit(next, byMove, acesMoved))
        return true;
    steps.pop_back();
    return false;
}

// Before the top card of p goes: a card that owes a discard pays it when it
// is the only top card that can discard this one.
void Search::fulfil(Node& n, int p)
{
    if (!n.owed)
        return;
    const int c = n.top(p);
    int only = -1, count = 0;
    for (int q = 0; q < 4; ++q) {
        const int t = n.top(q);
        if (q != p && t > c && suitOf(t) == suitOf(c)) {
            only = t;
            ++count;
        }
    }
    if (count == 1)
        n.owed &= ~(uint64_t(1) << only);
}

// Just after a deal: a card without which the position is one already
// searched and lost owes a discard here, for the same reason. (The memo holds
// no position in progress with as many discards.) Not with the stock empty,
// whose keys sort piles.
void Search::oweWhereLostWithout(Node& n, const Key& key) const
{
    if (!n.stock || !rules_.owing)
        return;
    struct Probe {
        Key key;
        int card;
    };
    Probe probes[52];
    int count = 0;
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < n.len[p]; ++i) {
            const int x = n.card[p][i];
            // The top card, just dealt, is left out: a position without it
            // was searched before an eighth as often as one without the
            // card below it, and each question costs a read from far memory.
            if (isAce(x) || (n.owed >> x & 1) || i == n.len[p] - 1)
                continue;
            const Key without = keyWithout(n, key, p, i);
            prefetchQuestion(without);
            probes[count++] = {without, x};
        }
    for (int i = 0; i < count; ++i)
        if (knownLost(probes[i].key))
            n.owed |= uint64_t(1) << probes[i].card;
}

// A card that owes a discard but is the lowest of its suit still in play
// has nothing left to take, so it can never pay.
bool Search::oweInVain(const Node& n)
{
    for (uint64_t o = n.owed; o; o &= o - 1) {
        const int x = __builtin_ctzll(o);
        if (!(n.inPlay[suitOf(x)] & ((1u << strengthOf(x)) - 1)))
            return true;
    }
    return false;
}

// One discard the rules above make at once; false when there is none.
Search::Forced Search::forcedDiscard(Node& n)
{
    const unsigned piles = discardable(n);
    for (int p = 0; p < 4; ++p) {
        if (!(piles >> p & 1))
            continue;
        const int x = n.top(p);
        const bool lowest = !(n.inPlay[suitOf(x)] & ((1u << strengthOf(x)) - 1));
        if (!(n.stock ? rules_.lowestFirst && lowest : rules_.emptyStock || (rules_.lowestFirst && lowest)))
            continue;
        if (n.owed >> x & 1)
            return Forced::Lost;
        fulfil(n, p);
        takeTop(n, p);
        steps.push_back({Step::Discard, uint8_t(p)});
        return Forced::Made;
    }
    return Forced::None;
}

bool Search::highCardsProveLost(const Node& n)
{
    if (!highCards_)
        return false;
    if (!highCardsLowered_ && rules_.lowerHighCardsAfter && positions > rules_.lowerHighCardsAfter &&
        rules_.highCardsFrom > 1) {
        highCardsLowered_ = true;
        highCards_.reset();  // first: the two would share the thread's inner table
        highCards_.emplace(deck_, rules_.highCardsFrom - 1);
    }
    return highCards_->provesLost(n);
}

// Only moves to empty piles lead back to a position, so a loop is looked for
// among the positions reached by such moves since the last other move. (The
// memo may have forgotten them.)
bool Search::revisitsPath(const Key& key)
{
    for (size_t i = path_.size(); i-- > 0;) {
        if (path_[i].key == key) {
            lowestRevisited_ = std::min(lowestRevisited_, i);
            return true;
        }
        if (!path_[i].enteredByMove)
            break;
    }
    return false;
}

bool Search::visit(Node& n, bool enteredByMove, bool acesMoved)
{
    const bool dealt = std::exchange(dealtIn_, false);
    const size_t mark = steps.size();
    Forced forced;
    while ((forced = forcedDiscard(n)) == Forced::Made) {
    }
    if (n.discards >= deck_.target)
        return true;
    if (forced == Forced::Lost || (n.owed && oweInVain(n))) {
        steps.resize(mark);
        return false;
    }
    if (((++positions & 4095) == 0 && stop_.stop_requested()) ||
        (rules_.positionLimit && positions > rules_.positionLimit))
        cancelled = true;
    if (cancelled) {
        steps.resize(mark);
        return false;
    }

    const Key key = keyOf(n, rules_.emptyStock);
    if (winnable_ && winnable_->contains(key))
        return true;
    if (dealt || !rounds_)
        prefetch(key);
    const bool bounds = rules_.bounds && deck_.needsEveryCard;
    // A position just after a deal is almost never one seen before, so the
    // bounds go first, while its memo bucket loads; a position they cut is
    // not remembered, as it would only be cut again, and each memo entry
    // costs a read from far memory.
    if ((enteredByMove && revisitsPath(key)) || (bounds && acesMoved && acesBlockForever(n)) ||
        (bounds && (dealt || n.owed) && lostWithoutMoves(deck_, n)) || (dealt && highCardsProveLost(n)) ||
        !enter(key, dealt)) {
        steps.resize(mark);
        return false;
    }
    if (dealt) {
        oweWhereLostWithout(n, key);
        if (n.owed && oweInVain(n)) {
            steps.resize(mark);
            return false;
        }
    }
    const size_t depth = path_.size();
    const size_t revisitedAbove = std::exchange(lowestRevisited_, SIZE_MAX);
    path_.push_back({key, enteredByMove});
    if (variant_ > 1)
        salt_ = unsigned((key.a ^ key.b) * 0x9E3779B97F4A7C15ull >> 40) + variant_;
    // Moves to empty piles first, an ace's before the others: the next deal
    // fills an empty pile, and a winning line mostly uses it before then.
    // Then discards, then the deal. The order changes no verdict, only how
    // soon a win turns up (on won deals, about half the work of discards
    // first and moves after the deal).
    bool lostHere = false;
    const bool found = tryMoves(n, Movers::Aces) || tryMoves(n, Movers::Others) || tryDiscards(n, lostHere) ||
                       (!lostHere && tryDeal(n));
    path_.pop_back();
    // A way back to this position itself loses nothing; one to a position
    // further up was cut only while that one is in progress, so this one is
    // not proven lost until that one is.
    const bool onItsOwn = lowestRevisited_ >= depth;
    lowestRevisited_ = std::min(revisitedAbove, onItsOwn ? SIZE_MAX : lowestRevisited_);
    if (!found) {
        steps.resize(mark);
        rememberLost(key, onItsOwn, dealt);
    }
    return found;
}

// The piles of a set, the deepest first: what a deeper pile frees is more
// often what a winning line needs next. Returns how many.
int deepestFirst(const Node& n, unsigned piles, int (&order)[4])
{
    int count = 0;
    for (int p = 0; p < 4; ++p) {
        if (!(piles >> p & 1))
            continue;
        int j = count++;
        for (; j > 0 && n.len[p] > n.len[order[j - 1]]; --j)
            order[j] = order[j - 1];
        order[j] = p;
    }
    return count;
}

// `lost`: the lines left (the other discards and the deal) cannot win.
bool Search::tryDiscards(Node& n, bool& lost)
{
    int order[4];
    const int count = deepestFirst(n, discardable(n), order);
    rotate(order, count);
    for (int i = 0; i < count; ++i) {
        const int p = order[i];
        const int x = n.top(p);
        if (n.owed >> x & 1)
            continue;
        Node next = n;
        fulfil(next, p);
        takeTop(next, p);
        if (child(next, {Step::Discard, uint8_t(p)}, false, false))
            return true;
        if (!rules_.owing)
            continue;
        n.owed |= uint64_t(1) << x;
        // Every line left keeps x until it has paid, so the no-moves test,
        // which now holds x back too, may see that none of them can win.
        if (rules_.bounds && deck_.needsEveryCard && lostWithoutMoves(deck_, n)) {
            lost = true;
            return false;
        }
    }
    return false;
}

bool Search::tryMoves(const Node& n, Movers movers)
{
    if (n.len[0] && n.len[1] && n.len[2] && n.len[3])
        return false;  // no pile is empty
    unsigned piles = 0;
    for (int p = 0; p < 4; ++p)
        if (n.len[p] && (n.stock || n.len[p] > 1 || !rules_.emptyStock) && isAce(n.top(p)) == (movers == Movers::Aces))
            piles |= 1u << p;
    int order[4];
    const int count = deepestFirst(n, piles, order);
    rotate(order, count);
    for (int i = 0; i < count; ++i) {
        const int p = order[i];
        Node next = n;
        moveToEmpty(next, p);
        if (child(next, {Step::Move, uint8_t(p)}, true, isAce(n.top(p))))
            return true;
    }
    return false;
}

bool Search::tryDeal(const Node& n)
{
    Node next = n;
    bool aces = false;
    for (int j = n.stock; j > 0 && j > n.stock - 4; --j)
        aces |= deck_.stock[j - 1] != NoCard && isAce(deck_.stock[j - 1]);
    if (!deal(deck_, next))
        return false;
    dealtIn_ = true;
    return child(next, {Step::Deal, 0}, false, aces);
}

// The search from the first position, and how it ended.
Outcome outcomeOf(Search& s, const Start& start)
{
    Outcome out;
    Node first = start.node;
    out.won = s.visit(first, false, true);
    out.cancelled = !out.won && s.cancelled;  // a win found is a win, stopped or not
    out.positions = s.positions;
    if (out.won)
        out.steps = std::move(s.steps);
    return out;
}

bool strandedFromTheStart(const Start& start, const Rules& rules)
{
    return rules.bounds && start.deck.needsEveryCard && aDealStrandsTheGame(start.deck, start.node.stock);
}

}  // namespace

Outcome search(const Start& start, std::stop_token stop, Rules rules, VisitedTable* shared,
               const WinnableSet* winnable)
{
    if (strandedFromTheStart(start, rules))
        return {};
    Search s(start.deck, std::move(stop), rules, shared, winnable);
    return outcomeOf(s, start);
}

Outcome search(const Start& start, Rules rules, SharedLostTable& lost, const WinnableSet* winnable)
{
    if (strandedFromTheStart(start, rules))
        return {};
    Search s(start.deck, {}, rules, lost, nullptr, 0, winnable);
    Outcome out = outcomeOf(s, start);
    s.shareTheRest();
    return out;
}

Outcome searchInParallel(const Start& start, std::stop_token stop, unsigned threads, Rules rules, uint64_t alone)
{
    constexpr size_t FirstSharedSlots = size_t(1) << 18;
    constexpr size_t SharedHighSlots = size_t(1) << 20;  // 16 MiB
    if (threads < 2 || rules.positionLimit)
        return search(start, stop, rules);
    if (strandedFromTheStart(start, rules))
        return {};
    // Most deals end within a short search, which one thread makes best.
    Outcome out;
    {
        Rules first = rules;
        first.positionLimit = std::max<uint64_t>(alone, 1);
        Search s(start.deck, stop, first, nullptr);
        out = outcomeOf(s, start);
        if (!out.cancelled || stop.stop_requested())
            return out;
    }
    // What the first search saw is not kept: some of it was cut only as a
    // way back to a position still in progress. The high cards' games'
    // table is small, and has its full size from the start.
    SharedLostTable lost(FirstSharedSlots, VisitedTable::LimitBytes, threads);
    SharedLostTable highLost(SharedHighSlots, SharedHighSlots * sizeof(Key), threads);
    std::stop_source done;
    std::stop_callback relay(stop, [&] { done.request_stop(); });
    std::mutex m;
    bool decided = false;  // the first thread to end, won or lost, decides; the others stop
    auto run = [&](unsigned variant) {
        Search s(start.deck, done.get_token(), rules, lost, &highLost, variant);
        Outcome mine = outcomeOf(s, start);
        lost.leave();
        highLost.leave();
        std::lock_guard<std::mutex> hold(m);
        out.positions += mine.positions;
        if (decided || mine.cancelled)
            return;
        decided = true;
        out.won = mine.won;
        out.steps = std::move(mine.steps);
        done.request_stop();
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned v = 1; v < threads; ++v)
            helpers.emplace_back(run, v);
        run(0);
    }
    out.cancelled = !decided;
    return out;
}

}  // namespace acesup::solver_detail
