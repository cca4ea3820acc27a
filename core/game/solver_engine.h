// Inside the fast search: a compact position of distinct, valid cards and the
// steps the search takes. For the solver itself, its tests and its benchmark.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/game/cards.h"
#include "core/game/solver_shared_table.h"
#include "core/game/solver_table.h"

namespace acesup::solver_detail {

// A card as 0..51: suit * 13 + strength, strength 0 for the Two up to 12 for
// the Ace, so a higher number of the same suit discards a lower one.
// By table: the search asks these far too often for a division.
struct CardParts {
    uint8_t suit[52], strength[52];
    constexpr CardParts() : suit(), strength()
    {
        for (int id = 0; id < 52; ++id) {
            suit[id] = uint8_t(id / 13);
            strength[id] = uint8_t(id % 13);
        }
    }
};
inline constexpr CardParts cardParts;
inline int suitOf(int id) { return cardParts.suit[id]; }
inline int strengthOf(int id) { return cardParts.strength[id]; }
inline bool isAce(int id) { return cardParts.strength[id] == 12; }
int cardId(TCard card);
TCard cardOf(int id);

// Set bits, without the instruction the baseline processor lacks (the
// compiler's own count would call a library function).
constexpr int bitCount(uint64_t x)
{
    x -= x >> 1 & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + (x >> 2 & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int(x * 0x0101010101010101ull >> 56);
}

constexpr int MaxPile = 52;
constexpr uint8_t NoCard = 0xFF;  // a place in the stock whose card a search leaves out

// What does not change during one search.
struct Deck {
    uint8_t stock[52] = {};  // bottom first, as StockPile holds them; NoCard deals nothing
    int stockCount = 0;
    int target = FullScore;  // discards that win
    bool needsEveryCard = true;  // every card but the aces must go to win
};

struct Node {
    uint8_t len[4] = {};
    uint8_t stock = 0;          // cards left in the stock
    int16_t discards = 0;
    uint16_t inPlay[4] = {};    // by suit, a bit per strength: tableau and stock
    uint64_t upper = 0;         // a bit per card that lies above its pile's bottom card
    uint64_t owed = 0;          // cards that must discard another before they may go (by card)
    uint8_t card[4][MaxPile] = {};

    int top(int p) const { return len[p] ? card[p][len[p] - 1] : -1; }
    // Puts a card on a pile, or takes the top one off, keeping `upper`.
    void push(int p, int c)
    {
        if (len[p])
            upper |= uint64_t(1) << c;
        card[p][len[p]++] = uint8_t(c);
    }
    int pop(int p)
    {
        const int c = card[p][--len[p]];
        upper &= ~(uint64_t(1) << c);
        return c;
    }
};

// The position of distinct, valid cards, or nothing for any other.
struct Start {
    Deck deck;
    Node node;
};
std::optional<Start> startFrom(const Piles& piles);
Piles pilesOf(const Deck& deck, const Node& node);  // all but the discard pile

// The game's moves on a Node, which the search makes through these (and the
// tests compare with game/moves): false when the move changes nothing. They
// are inline, as the search spends much of its time in them.

// The piles whose top card can be discarded, a bit each: a top card can go
// when the highest top card of its suit is higher (and so on another pile).
inline unsigned discardable(const Node& node)
{
    int top[4], highest[4] = {-1, -1, -1, -1};
    for (int p = 0; p < 4; ++p) {
        top[p] = node.top(p);
        if (top[p] >= 0)
            highest[suitOf(top[p])] = std::max(highest[suitOf(top[p])], top[p]);
    }
    unsigned piles = 0;
    for (int p = 0; p < 4; ++p)
        if (top[p] >= 0 && !isAce(top[p]) && highest[suitOf(top[p])] > top[p])
            piles |= 1u << p;
    return piles;
}

inline void takeTop(Node& node, int p)  // from the game, counted as a discard
{
    const int x = node.pop(p);
    node.inPlay[suitOf(x)] &= uint16_t(~(1u << strengthOf(x)));
    ++node.discards;
}

inline bool discardTop(Node& node, int p)
{
    if (!(discardable(node) >> p & 1))
        return false;
    takeTop(node, p);
    return true;
}

inline bool moveToEmpty(Node& node, int p)
{
    if (!node.len[p])
        return false;
    for (int i = 0; i < 4; ++i) {
        const int t = (p + i) & 3;
        if (!node.len[t]) {
            node.push(t, node.pop(p));
            return true;
        }
    }
    return false;
}

inline bool deal(const Deck& deck, Node& node)
{
    if (!node.stock)
        return false;
    for (int p = 0; p < 4 && node.stock; ++p) {
        const uint8_t c = deck.stock[--node.stock];
        if (c != NoCard)
            node.push(p, c);
    }
    return true;
}

// The search's exact key of a position; with the stock empty, the order of
// piles of at most one card is left out when `unorderedWhenEmpty`.
Key keyOf(const Node& n, bool unorderedWhenEmpty);
// The key of the position without card i of pile p, from the position's key
// with cards in the stock.
Key keyWithout(const Node& n, const Key& key, int p, int i);

struct Step {
    enum Kind : uint8_t { Discard, Move, Deal };
    Kind kind;
    uint8_t pile;
};
inline bool applyStep(const Deck& deck, Node& node, const Step& step)
{
    switch (step.kind) {
    case Step::Discard:
        return discardTop(node, step.pile);
    case Step::Move:
        return moveToEmpty(node, step.pile);
    case Step::Deal:
        return deal(deck, node);
    }
    return false;
}

// Positions known to be winnable, by a fingerprint of their key in a small
// table where a newer one takes the slot. A false "winnable" would only make
// a search end won too soon, so this serves only searches whose win proves
// nothing (the high cards' questions, below).
class WinnableSet {
public:
    bool contains(const Key& key) const
    {
        const uint64_t f = print(key);
        return slots_[slotOf(f)] == f;
    }
    void insert(const Key& key)
    {
        const uint64_t f = print(key);
        slots_[slotOf(f)] = f;
    }

private:
    static constexpr int Bits = 16;  // 512 KiB; more found no more positions
    static uint64_t print(const Key& k) { return (k.a * 0x9E3779B97F4A7C15ull ^ k.b * 0xC2B2AE3D27D4EB4Full) | 1; }
    static size_t slotOf(uint64_t print) { return size_t(print * 0xBF58476D1CE4E5B9ull >> (64 - Bits)); }
    std::vector<uint64_t> slots_ = std::vector<uint64_t>(size_t(1) << Bits);
};

struct Outcome {
    bool won = false;
    bool cancelled = false;
    std::vector<Step> steps;
    uint64_t positions = 0;
};
// The same winning line with each round (the steps between two deals) cut
// to the fewest steps that reach the same position for the deal.
std::vector<Step> shortenedLine(const Start& start, const std::vector<Step>& line);

// The cuts of the fast search (see solver_engine.cpp), all on in play; the
// tests turn them off to check that the verdicts do not change.
struct Rules {
    bool lowestFirst = true;
    bool emptyStock = true;
    bool bounds = true;
    bool owing = true;  // a card kept after its discard lost owes a discard
    int highCardsFrom = HighCardsFrom;  // the high cards' game (below); 0: none
    uint64_t positionLimit = 0;         // gives up, as if cancelled, after so many; 0: never
    // After so many positions, the high cards' game takes in the next lower
    // strength too: it then proves more lost, at a cost a short search would
    // not win back. 0: never.
    uint64_t lowerHighCardsAfter = LowerHighCardsAfter;
    static constexpr int HighCardsFrom = 7;  // the Nine (strength 7) and up
    static constexpr uint64_t LowerHighCardsAfter = 5000;
    static Rules withoutCuts() { return {false, false, false, false, 0, 0}; }
};
// `shared`: a table of positions proven lost to go on from, to which the
// search adds those it proves lost, whatever its end (a position goes in
// when its own search ends lost). The search's own table when null.
// `winnable`: positions known to be winnable; the search ends won at the
// first it reaches, its line ending there.
Outcome search(const Start& start, std::stop_token stop, Rules rules = {}, VisitedTable* shared = nullptr,
               const WinnableSet* winnable = nullptr);

// The same search on `threads` threads (alone below two, or with a limit of
// positions), which share the positions they prove lost and order their
// moves apart. A search that ends within `alone` positions runs on the
// calling thread alone.
constexpr uint64_t FirstPositionsAlone = 20000;
Outcome searchInParallel(const Start& start, std::stop_token stop, unsigned threads, Rules rules = {},
                         uint64_t alone = FirstPositionsAlone);
// A search that keeps in `lost` the positions it proves lost, whatever its
// end, and passes over those found there (for questions asked by threads
// that share the table).
Outcome search(const Start& start, Rules rules, SharedLostTable& lost, const WinnableSet* winnable = nullptr);

// The high cards' game: the same game with every card below a strength left
// out, as if each such card were discarded the moment it came on top (their
// places in the stock deal nothing). A line that wins the game plays in the
// high cards' game too (a move may need a hop on through piles that are
// empty there), so when that game cannot be won, neither can the position.
// Its positions proven lost are kept from one question to the next, and so
// are those along the lines that won, so that a later question ends won as
// soon as it reaches one of them.
class HighCardsBound {
public:
    // `shared`: a table of its positions proven lost that other threads'
    // games of the same cards share; its own otherwise.
    HighCardsBound(const Deck& deck, int from, SharedLostTable* shared = nullptr);
    ~HighCardsBound();
    HighCardsBound(const HighCardsBound&) = delete;
    HighCardsBound& operator=(const HighCardsBound&) = delete;
    bool provesLost(const Node& node);

private:
    void rememberWinnable(Node n, const std::vector<Step>& line);

    Deck deck_;
    int from_;
    VisitedTable* lost_ = nullptr;  // made at the first question
    SharedLostTable* shared_ = nullptr;
    std::vector<Key> unproven_;     // recent questions the game did not answer "lost"
    std::optional<WinnableSet> winnable_;  // made at the first question
    uint64_t limits_[MaxPile / 4 + 1];  // a question's search limit, by cards left to deal / 4
};

// Whether the position can no longer be won, by the aces or by cards that
// can never leave; exact, never a guess (solver_bounds.cpp).
bool acesBlockForever(const Node& node);
bool aDealStrandsTheGame(const Deck& deck, int stock);
// `pilesWhole`: false when the node holds only the top cards of its piles.
bool lostWithoutMoves(const Deck& deck, const Node& node, bool pilesWhole = true);

}  // namespace acesup::solver_detail
