/*
 * Holds the rank and suit tables, the card list, whose top is its last item, and the two-letter
 * text form of a card.
 */
#include "core/game/cards.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace acesup {

// Indexed by rank, with the ace at 0: its 13 beats the king's 12, and a two is lowest at 1.
const std::array<uint8_t, RankCount> RankValue = {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

const std::array<const char*, RankCount> RankNames = {
    "Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
    "Eight", "Nine", "Ten", "Jack", "Queen", "King"};

const std::array<const char*, SuitCount> SuitNames = {"Clubs", "Diamonds", "Hearts", "Spades"};

const std::array<const char*, 2> RecordMessages = {"", "Congradulations, you broke a new record!"};

TCard CardList::top() const
{
    assert(!items_.empty());
    return items_.back();
}

TCard CardList::at(int i) const
{
    assert(i >= 0 && i < count());
    return items_[size_t(i)];
}

int CardList::indexOf(TCard c) const
{
    auto it = std::find(items_.begin(), items_.end(), c);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void CardList::removeTop()
{
    assert(!items_.empty());
    items_.pop_back();
}

namespace {
const char RankLetters[] = "A23456789TJQK";
const char SuitLetters[] = "CDHS";
}  // namespace

std::string cardText(TCard c)
{
    std::string s;
    s += c.Rank < RankCount ? RankLetters[c.Rank] : '?';
    s += c.Suit >= 1 && c.Suit <= SuitCount ? SuitLetters[c.Suit - 1] : '?';
    return s;
}

// "TD" gives rank 9 and suit 2, as suits count from 1. On failure out is left untouched.
bool parseCardText(const std::string& text, TCard& out)
{
    if (text.size() != 2)
        return false;
    const char* r = std::strchr(RankLetters, text[0]);
    const char* s = std::strchr(SuitLetters, text[1]);
    // strchr also finds the closing zero, so a zero character would pass as rank 13 without the
    // tests on *r and *s.
    if (!r || !s || !*r || !*s)
        return false;
    out = makeCard(int(r - RankLetters), int(s - SuitLetters) + 1);
    return true;
}

}  // namespace acesup
