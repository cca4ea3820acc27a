// Hand-drawn 1-bit shapes: index ranks, small suit signs and pips.
#pragma once

#include "tools/cardgen/picture.h"

namespace acesup::cardgen {

// Suits as the program numbers them.
enum Suit { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };

inline bool isRed(int suit) { return suit == Diamonds || suit == Hearts; }

const Sprite& indexRank(int rank);   // rank 0 (Ace) .. 12 (King); 7 rows high
const Sprite& indexSuit(int suit);   // 7 wide, 6 high
const Sprite& pip(int suit);         // the pip of the number cards
const Sprite& acePip(int suit);      // the single large pip of an Ace

// Draws rank over suit sign in the top-left 16 x 16 pixels and the same,
// turned half way round, in the bottom-right.
void drawIndex(Picture& p, int rank, int suit, uint32_t ink);

}  // namespace acesup::cardgen
