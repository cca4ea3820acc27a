// Exact tests that a position can no longer be won. All assume that every
// card but the aces must be discarded (Deck::needsEveryCard).
#include <algorithm>
#include <cstring>

#include "core/game/solver_engine.h"

namespace acesup::solver_detail {

namespace {

struct Stacks {
    uint8_t len[4];
    uint8_t card[4][MaxPile];
};

// An ace never leaves the game. One with a non-ace somewhere below it (a
// "bad" ace) must move to an empty pile some day, and only a pile without an
// ace can be empty. Let B be the bad aces and G the piles whose bottom card
// is an ace. No move or deal ever lowers B + G: a bad ace moving to an empty
// pile turns into a bottom ace, and a dealt ace adds one to B or G unless it
// lands on aces alone. A bad ace can move only while a pile is empty, so at
// most three piles hold aces then: before the last bad ace moves, B = 1 and
// G <= 2, or G <= 3 when that ace's own pile has a bottom ace.
bool acesExceedEmptyPiles(const uint8_t (&len)[4], const uint8_t (&card)[4][MaxPile])
{
    int bad = 0, bottomAcePiles = 0;
    bool badAboveBottomAce = false;
    for (int p = 0; p < 4; ++p) {
        int badHere = 0;
        bool bottomAce = false, nonAceBelow = false;
        for (int i = 0; i < len[p]; ++i) {
            const int c = card[p][i];
            if (!isAce(c))
                nonAceBelow = true;
            else if (nonAceBelow)
                ++badHere;
            else
                bottomAce = true;
        }
        bad += badHere;
        bottomAcePiles += bottomAce;
        badAboveBottomAce |= bottomAce && badHere > 0;
    }
    return bad > 0 && bad + bottomAcePiles > 3 + (badAboveBottomAce ? 1 : 0);
}

// With the stock empty, once the no-moves play (below) can empty a pile,
// moves may follow; this plays on from there. A real game's piles then hold
// the play's cards in the same order, with only cards the play let go in
// between, and each of those might still discard any lower card of its
// suit. So this keeps the play's cards less every card one of those might
// discard: a real game has the same cards, in the same order, and each
// discard or move it makes of them can be made here (the rest only stand in
// the way). When this cannot be won, neither can the real game. Every
// discard is made at once and a lone card never moves, as the stock is
// empty; past `budget` positions the answer is "maybe".
class HighEndgame {
public:
    explicit HighEndgame(int budget) : budget_(budget) {}
    // false only when no line clears every card but the aces
    bool mayWin(Node n)
    {
        if (--budget_ < 0)
            return true;
        for (unsigned piles; (piles = discardable(n));)
            takeTop(n, __builtin_ctz(piles));
        if (!((n.inPlay[0] | n.inPlay[1] | n.inPlay[2] | n.inPlay[3]) & 0x0FFF))
            return true;  // only aces left
        const bool empty = !n.len[0] || !n.len[1] || !n.len[2] || !n.len[3];
        if (!empty || acesExceedEmptyPiles(n.len, n.card))
            return false;
        for (int p = 0; p < 4; ++p) {
            if (n.len[p] < 2)
                continue;
            Node next = n;
            moveToEmpty(next, p);
            if (mayWin(next))
                return true;
        }
        return false;
    }

private:
    int budget_;
};

// Cards as bits of a mask, and the cards of a suit above or below one.
constexpr uint64_t bit(int c) { return uint64_t(1) << c; }
struct SuitMasks {
    uint64_t above[52], below[52];
    constexpr SuitMasks() : above(), below()
    {
        for (int c = 0; c < 52; ++c) {
            const int first = c / 13 * 13, last = first + 12;
            above[c] = ((bit(last) << 1) - 1) & ~((bit(c) << 1) - 1);
            below[c] = (bit(c) - 1) & ~(bit(first) - 1);
        }
    }
};
constexpr SuitMasks suitMasks;

// The high endgame of the no-moves play once it can empty a pile with the
// stock empty (see HighEndgame).
bool highEndgameLost(const Stacks& s, uint64_t letGo)
{
    Node high;
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < s.len[p]; ++i) {
            const int c = s.card[p][i];
            if (!(letGo & suitMasks.above[c])) {
                high.push(p, c);
                high.inPlay[suitOf(c)] |= uint16_t(1u << strengthOf(c));
            }
        }
    constexpr int Budget = 1000;
    return !HighEndgame(Budget).mayWin(high);
}

Stacks stacksOf(const Node& node)
{
    Stacks s;
    std::memcpy(s.len, node.len, sizeof s.len);
    std::memcpy(s.card, node.card, sizeof s.card);
    return s;
}

}  // namespace

bool acesBlockForever(const Node& node)
{
    // Cheaply first: a bad ace lies above its pile's bottom card, so with at
    // most three such aces and bottom aces together there is nothing to count.
    constexpr uint64_t aces = uint64_t(1) << 12 | uint64_t(1) << 25 | uint64_t(1) << 38 | uint64_t(1) << 51;
    int bound = bitCount(node.upper & aces);
    if (!bound)
        return false;
    for (int p = 0; p < 4; ++p)
        bound += node.len[p] && isAce(node.card[p][0]);
    return bound > 3 && acesExceedEmptyPiles(node.len, node.card);
}

// While no pile is empty and none can be emptied, no card can ever move, so
// each pile only loses its top card and gains dealt ones. This plays that on,
// deal by deal, more hopefully than any real game: a card leaves as soon as a
// higher card of its suit is on top of another pile, or has left another
// pile and might still be there on top (the cards dealt onto its place since
// have left too). Whatever a real game removes by a deal, this removes too;
// so when even this leaves the aces blocking, or a pile that can never empty
// holding a card that must go, the real game is lost. Once some pile could
// be emptied, moves could follow: it gives up then, or with the stock empty
// plays the high endgame from there (HighEndgame).
//
// A card that owes a discard (Node::owed) stays until it might have paid:
// until it is on top while a lower card of its suit is, or might still be,
// on top of another pile. A real game pays no sooner, since what it has on
// top of a pile is always this one's top or a card gone here that might
// still be there.
bool lostWithoutMoves(const Deck& deck, const Node& node, bool pilesWhole)
{
    Stacks s = stacksOf(node);
    // By pile: the cards let go from each place, those that might still be
    // on top (no card lies on their place now), and the highest place used.
    uint64_t goneAt[4][MaxPile + 1];
    uint64_t uncovered[4] = {}, letGo = 0;
    int used[4];
    for (int p = 0; p < 4; ++p) {
        if (!s.len[p])
            return false;
        used[p] = s.len[p];
        std::fill(goneAt[p], goneAt[p] + used[p], 0);
    }
    uint64_t owed = node.owed;
    // By pile: its top card and those that might still be there, and the
    // cards of which one on top elsewhere would take its top card (none for
    // an ace, or for a card that owes a discard).
    uint64_t onTop[4], takers[4];
    auto rate = [&](int q) {
        const int x = s.card[q][s.len[q] - 1];
        onTop[q] = uncovered[q] | bit(x);
        takers[q] = owed & bit(x) ? 0 : suitMasks.above[x];
    };
    auto elsewhere = [&](int p) { return onTop[(p + 1) & 3] | onTop[(p + 2) & 3] | onTop[(p + 3) & 3]; };
    for (int p = 0; p < 4; ++p)
        rate(p);
    int stock = node.stock;
    bool acesDealt = false;  // the caller has tested the position itself
    // Bad aces and piles on aces together never outnumber the aces on the
    // tableau, so the aces can only block with all four there.
    int acesOut = 0;
    for (int p = 0; p < 4; ++p)
        acesOut += int(node.upper >> (13 * p + 12) & 1) + isAce(s.card[p][0]);
    for (;;) {
        // The piles in turn until none can lose a card: three in a row
        // after the last that did (its own cards never free it), or all
        // four at the start.
        for (int p = 0, still = -1; still < 3; p = (p + 1) & 3) {
            const uint64_t others = elsewhere(p);
            if (!(others & takers[p])) {
                if (++still < 3)
                    continue;
                // Within a deal's round, what might be on top only grows, so
                // a debt is looked at once nothing else can leave.
                for (int q = 0; owed && q < 4; ++q) {
                    if (takers[q])  // its top card neither owes nor is an ace
                        continue;
                    const int x = s.card[q][s.len[q] - 1];
                    if ((owed & bit(x)) && (elsewhere(q) & suitMasks.below[x])) {
                        owed &= ~bit(x);
                        rate(q);
                        p = 3;  // then round again from the first pile
                        still = -1;
                        break;
                    }
                }
                continue;
            }
            do {
                const int at = --s.len[p];
                const int x = s.card[p][at];
                goneAt[p][at] |= bit(x);
                uncovered[p] |= goneAt[p][at];
                letGo |= bit(x);
                if (s.len[p] == 0)
                    return !stock && pilesWhole && highEndgameLost(s, letGo);
                rate(p);
            } while (others & takers[p]);
            still = 0;
        }
        // Taking cards off never changes what lies under an ace, so only a
        // deal with an ace in it can make the aces block.
        if (acesDealt && acesOut > 3 && acesExceedEmptyPiles(s.len, s.card))
            return true;
        if (!stock)
            break;
        acesDealt = false;
        for (int p = 0; p < 4 && stock; ++p) {
            const int x = deck.stock[--stock];
            if (x == NoCard)
                continue;
            const int at = s.len[p]++;
            if (at == used[p])
                goneAt[p][used[p]++] = 0;
            uncovered[p] &= ~goneAt[p][at];
            s.card[p][at] = uint8_t(x);
            acesDealt |= isAce(x);
            acesOut += isAce(x);
            rate(p);
        }
    }
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < s.len[p]; ++i)
            if (!isAce(s.card[p][i]))
                return true;
    return false;
}

// Right after a full deal, the four cards dealt are the only top cards and
// no pile is empty. When no two of them share a suit, nothing can be
// discarded or moved, so the next deal falls straight onto them, whatever
// lay below and whatever was played before. So when the no-moves test, from
// those four cards alone, finds the game lost without ever baring what lies
// below them, every line that reaches that deal is lost; and every line
// that wins must reach it, since the cards dealt then must go too. (Below
// them a real game has only more cards: never fewer aces left blocking, and
// never fewer cards that must go.)
bool aDealStrandsTheGame(const Deck& deck, int stock)
{
    for (int after = stock - 4; after >= 0; after -= 4) {
        unsigned suits = 0;
        for (int p = 0; p < 4; ++p) {
            const uint8_t c = deck.stock[after + 3 - p];
            suits |= c == NoCard ? 16u : 1u << suitOf(c);
        }
        if (suits != 15u)  // a card missing, or two of a suit
            continue;
        Node n;  // only for such a deal: every high cards' question runs this test
        n.stock = uint8_t(after);
        for (int p = 0; p < 4; ++p)
            n.push(p, deck.stock[after + 3 - p]);
        if (lostWithoutMoves(deck, n, false))
            return true;
    }
    return false;
}

}  // namespace acesup::solver_detail
