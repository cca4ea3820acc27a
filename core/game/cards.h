// Cards, card lists and the six piles of a game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace acesup {

// A card as the 4-byte value the piles hold: rank in the lowest byte, suit in
// the next, the upper two bytes always zero. Lists compare the whole value.
struct TCard {
    uint8_t Rank = 0;  // 0 Ace, 1 Two ... 9 Ten, 10 Jack, 11 Queen, 12 King
    uint8_t Suit = 0;  // 1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades
    uint8_t Zero[2] = {0, 0};

    uint32_t value() const
    {
        return uint32_t(Rank) | uint32_t(Suit) << 8 | uint32_t(Zero[0]) << 16 |
               uint32_t(Zero[1]) << 24;
    }
    friend bool operator==(const TCard& a, const TCard& b) { return a.value() == b.value(); }
};

inline TCard makeCard(int rank, int suit)
{
    TCard c;
    c.Rank = uint8_t(rank);
    c.Suit = uint8_t(suit);
    return c;
}

constexpr int RankCount = 13;
constexpr int SuitCount = 4;
constexpr int CardCount = 52;
constexpr int FullScore = 48;  // every card but the four aces

// An ordered card list, bottom card first; the last item is the top card.
// The rules look before they read: top() and removeTop() are for a list that
// holds a card, at(i) for an i it holds.
class CardList {
public:
    void add(TCard c) { items_.push_back(c); }
    TCard top() const;
    TCard at(int i) const;
    int indexOf(TCard c) const;  // -1 when absent
    // Removes the last item, the one top() gives, also when an equal card
    // lies lower down (only a doctored saved game has one).
    void removeTop();
    void clear() { items_.clear(); }
    int count() const { return int(items_.size()); }
    bool empty() const { return items_.empty(); }
    const std::vector<TCard>& items() const { return items_; }

    bool operator==(const CardList&) const = default;

private:
    std::vector<TCard> items_;
};

enum PileIndex : int { PileA = 0, PileB = 1, PileC = 2, PileD = 3, StockPile = 4, DiscardPile = 5 };
constexpr int TableauCount = 4;
constexpr int PileCount = 6;

using Piles = std::array<CardList, PileCount>;

// Strength of a rank in the discard comparison: the Ace is highest.
extern const std::array<uint8_t, RankCount> RankValue;
extern const std::array<const char*, RankCount> RankNames;
extern const std::array<const char*, SuitCount> SuitNames;  // by Suit - 1
extern const std::array<const char*, 2> RecordMessages;

// Short text for a card and back, "9H" or "TC"; used by tests and tools.
std::string cardText(TCard c);
bool parseCardText(const std::string& text, TCard& out);

}  // namespace acesup
