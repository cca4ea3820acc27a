// The index figures and the suit signs, as shapes in 1x pixels.
#pragma once

#include "tools/cardgen/raster.h"

namespace acesup::cardgen {

// Suits as the program numbers them.
enum Suit { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };

inline bool isRed(int suit) { return suit == Diamonds || suit == Hearts; }

// The index figure of rank 0 (Ace) .. 12 (King): strokes two pixels wide,
// IndexHeight pixels high, with the top-left corner at (x, y).
constexpr int IndexHeight = 10;
Shape indexRank(int rank, double x, double y);
int indexRankWidth(int rank);

// The suit's sign filling the box (x, y, w, h).
Shape suitSign(int suit, double x, double y, double w, double h);
// A thin line inside the edge of the spade's blade in the box, open where
// the stem begins: the engraving of the Ace of Spades.
Shape spadeEngraving(double x, double y, double w, double h);
// The width of the sign beside the index figure; it is IndexHeight high.
inline int indexSignWidth(int suit) { return suit == Diamonds ? 7 : 11; }

// Draws the rank with the suit sign beside it in the top-left corner, all
// inside the top 16 rows that a covered card shows, and the same turned half
// way round in the bottom-right corner.
void drawIndex(Canvas& canvas, int rank, int suit, uint32_t ink);

}  // namespace acesup::cardgen
