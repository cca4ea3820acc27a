// From the game's piles to the fast search's Node and back.
#include <bitset>

#include "core/game/solver_engine.h"

namespace acesup::solver_detail {

// Ids run from 0 to 51, thirteen to a suit: suit 2 with a RankValue of 4 gives 1 * 13 + 3 = 16.
int cardId(TCard card)
{
    return (card.Suit - 1) * 13 + (RankValue[card.Rank] - 1);
}

// Undoes cardId. Strength 12 is the ace, which is rank 0, so strengths 0 to 11 map to ranks 1 to
// 12.
TCard cardOf(int id)
{
    const int strength = strengthOf(id);
    return makeCard(strength == 12 ? 0 : strength + 1, suitOf(id) + 1);
}

namespace {

bool validCard(TCard c)
{
    return c.Zero[0] == 0 && c.Zero[1] == 0 && c.Rank < RankCount && c.Suit >= 1 && c.Suit <= SuitCount;
}

void addToPlay(Node& n, int id)
{
    n.inPlay[suitOf(id)] |= uint16_t(1u << strengthOf(id));
}

}  // namespace

// Gives nothing when a card in one of the piles, the discards included, is invalid or appears
// twice. Missing cards are not refused.
std::optional<Start> startFrom(const Piles& piles)
{
    std::bitset<52> seen;
    for (const CardList& pile : piles)
        for (const TCard& c : pile.items()) {
            // validCard must come first: cardId indexes RankValue by the card's rank, and its
            // result indexes the bitset.
            if (!validCard(c) || seen.test(size_t(cardId(c))))
                return std::nullopt;
            seen.set(size_t(cardId(c)));
        }

    Start s;
    const auto& stock = piles[StockPile].items();
    s.deck.stockCount = int(stock.size());
    int nonAces = 0;
    for (int j = 0; j < s.deck.stockCount; ++j) {
        const int id = cardId(stock[size_t(j)]);
        s.deck.stock[j] = uint8_t(id);
        // Stock cards count as in play too, so inPlay covers the stock and the four piles.
        addToPlay(s.node, id);
        nonAces += !isAce(id);
    }
    s.node.stock = uint8_t(s.deck.stockCount);
    for (int p = PileA; p <= PileD; ++p)
        for (const TCard& c : piles[size_t(p)].items()) {
            const int id = cardId(c);
            s.node.push(p, id);
            addToPlay(s.node, id);
            nonAces += !isAce(id);
        }
    s.node.discards = int16_t(piles[DiscardPile].count());
    // An ace on the discard pile leaves a card or more to spare.
    s.deck.needsEveryCard = s.node.discards + nonAces == s.deck.target;
    return s;
}

// The discard pile comes back empty, since a Node keeps only the number of discards. The first
// node.stock entries of the deck are the cards still to be dealt.
Piles pilesOf(const Deck& deck, const Node& node)
{
    Piles piles;
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < node.len[p]; ++i)
            piles[size_t(p)].add(cardOf(node.card[p][i]));
    for (int j = 0; j < node.stock; ++j)
        piles[StockPile].add(cardOf(deck.stock[j]));
    return piles;
}

}  // namespace acesup::solver_detail
