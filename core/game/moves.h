// The three moves and the tests on a position. Pure functions over Piles;
// the window repaints and runs the end tests after them.
#pragma once

#include "core/game/cards.h"

namespace acesup {

// Whether the top card of tableau pile p can be discarded: another tableau
// top of its suit ranks strictly higher. False for an empty pile.
bool CanDiscardFromPile(const Piles& piles, int p);

// Discards the top card of tableau pile p when the discard rule allows it.
// Returns whether a card moved.
bool DiscardFromPile(Piles& piles, int p);

// Moves the top card of tableau pile p to the first empty tableau pile to its
// right, else the first empty one from the left. Returns whether it moved.
bool MoveToEmptyPile(Piles& piles, int p);
// The pile a move into an empty pile from p lands on: the first empty one
// from p to the right, else the first from the left; -1 when none is empty.
int EmptyPileForMove(const Piles& piles, int p);

// Deals the stock's top cards to A, B, C, D in turn. A short stock (only a
// loaded game has one) gives the cards there are; an empty one gives none.
// Returns the number of cards dealt.
int DealFromStock(Piles& piles);

// Whether two tableau top cards share a suit, i.e. some discard is possible.
// The window shows its "Moves Avaliable" label from this.
bool MovesAvailable(const Piles& piles);

bool AnyPileEmpty(const Piles& piles);

// Aces of any suit found anywhere in tableau pile p, 0 to 4.
int CountAcesInPile(const Piles& piles, int p);

// Whether the aces lie in one of the three positions that make the game
// impossible to win.
bool AcesBlockAllPiles(const Piles& piles);

}  // namespace acesup
