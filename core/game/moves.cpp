/*
 * Carries out the three moves on the piles passed in and answers questions about a position; no
 * state is kept between calls. Each move checks its own conditions first and leaves the piles
 * untouched when it reports that nothing moved. Discards rest on comparing tableau tops, while the
 * ace test looks at how deep the aces lie.
 */
#include "core/game/moves.h"

#include <algorithm>
#include <array>

namespace acesup {

namespace {

// Has to pass before p is used as an index: 4 and 5 would reach the stock and the discard pile,
// other values would fall outside the array.
bool isTableau(int p)
{
    return p >= PileA && p <= PileD;
}

// The discard rule: some tableau top of x's suit ranks strictly higher.
// x itself never qualifies, so its own pile need not be skipped.
bool higherCardOfSuitOnTop(const Piles& piles, TCard x)
{
    for (int i = PileA; i <= PileD; ++i) {
        const CardList& pile = piles[size_t(i)];
        if (pile.empty())
            continue;
        const TCard y = pile.top();
        // Both ranks are checked before they index RankValue. The table, not Rank itself, decides:
        // an Ace has Rank 0 yet beats a King with Rank 12.
        if (y.Suit == x.Suit && y.Rank < RankCount && x.Rank < RankCount &&
            RankValue[y.Rank] > RankValue[x.Rank])
            return true;
    }
    return false;
}

}  // namespace

int EmptyPileForMove(const Piles& piles, int p)
{
    for (int i = p; i <= PileD; ++i)
        if (piles[size_t(i)].empty())
            return i;
    // For p = 2 the search goes C, D, then A, B; starting over at A merely repeats piles already
    // found occupied.
    for (int i = PileA; i <= PileD; ++i)
        if (piles[size_t(i)].empty())
            return i;
    return -1;
}

bool CanDiscardFromPile(const Piles& piles, int p)
{
    if (!isTableau(p) || piles[size_t(p)].empty())
        return false;
    return higherCardOfSuitOnTop(piles, piles[size_t(p)].top());
}

bool DiscardFromPile(Piles& piles, int p)
{
    if (!CanDiscardFromPile(piles, p))
        return false;
    CardList& pile = piles[size_t(p)];
    const TCard x = pile.top();
    pile.removeTop();
    piles[DiscardPile].add(x);
    return true;
}

bool MoveToEmptyPile(Piles& piles, int p)
{
    if (!isTableau(p) || piles[size_t(p)].empty())
        return false;
    // Pile p is known to hold a card, so the target is never p itself and the card really changes
    // piles.
    const int target = EmptyPileForMove(piles, p);
    if (target < 0)
        return false;
    CardList& pile = piles[size_t(p)];
    piles[size_t(target)].add(pile.top());
    pile.removeTop();
    return true;
}

int DealFromStock(Piles& piles)
{
    CardList& stock = piles[StockPile];
    int dealt = 0;
    for (int i = PileA; i <= PileD && !stock.empty(); ++i) {
        const TCard top = stock.top();
        piles[size_t(i)].add(top);
        stock.removeTop();
        ++dealt;
    }
    return dealt;
}

bool MovesAvailable(const Piles& piles)
{
    std::array<int, 256> tops{};  // by Suit; any byte value is safe
    for (int i = PileA; i <= PileD; ++i) {
        const CardList& pile = piles[size_t(i)];
        // Ranks need no comparing: two different cards of one suit differ in rank, so with 9H and
        // KH on top the 9H can go.
        if (!pile.empty() && ++tops[pile.top().Suit] >= 2)
            return true;
    }
    return false;
}

bool AnyPileEmpty(const Piles& piles)
{
    for (int i = PileA; i <= PileD; ++i)
        if (piles[size_t(i)].empty())
            return true;
    return false;
}

int CountAcesInPile(const Piles& piles, int p)
{
    if (!isTableau(p))
        return 0;
    int aces = 0;
    // Looks for each suit's ace once, so a duplicate of the same ace in the pile does not raise
    // the count above 4.
    for (int suit = 1; suit <= SuitCount; ++suit)
        if (piles[size_t(p)].indexOf(makeCard(0, suit)) >= 0)
            ++aces;
    return aces;
}

bool AcesBlockAllPiles(const Piles& piles)
{
    std::array<int, TableauCount> covered{};
    int totalCovered = 0;
    int loneBottom = 0;
    int largestAceCount = 0;
    for (int suit = 1; suit <= SuitCount; ++suit) {
        for (int p = PileA; p <= PileD; ++p) {
            const int i = piles[size_t(p)].indexOf(makeCard(0, suit));
            // An index above 0 means the ace lies on at least one other card; 0 means it is the
            // bottom card, -1 that it is not in this pile.
            if (i > 0) {
                ++covered[size_t(p)];
                ++totalCovered;
                continue;
            }
            const int aces = CountAcesInPile(piles, p);
            // A bottom ace counts here only when its pile holds no other ace.
            if (i == 0 && aces == 1)
                ++loneBottom;
            largestAceCount = std::max(largestAceCount, aces);
        }
    }
    const bool oneCoveredAceInEachPile =
        totalCovered == 4 && std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; });
    const bool threeLoneBottomsOneCovered = totalCovered == 1 && loneBottom == 3;
    // Example: aces at the bottom of A and B, and one higher up in each of C and D. With both
    // higher aces in C, largestAceCount is 2 and the pattern does not hold.
    const bool twoLoneBottomsTwoCovered = totalCovered == 2 && loneBottom == 2 && largestAceCount == 1;
    return oneCoveredAceInEachPile || threeLoneBottomsOneCovered || twoLoneBottomsTwoCovered;
}

}  // namespace acesup
