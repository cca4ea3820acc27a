// The Jack, Queen and King as shapes.
#pragma once

#include <vector>

#include "tools/cardgen/raster.h"

namespace acesup::cardgen {

// The inside of a court card's frame holds two halves of HalfW x HalfH
// pixels, the lower one the upper one turned round.
constexpr int HalfW = 45, HalfH = 31;

// One part of a figure: a shape in the half's own pixels (0, 0 the top-left
// corner inside the frame) and its colour letter. Parts are painted in order.
struct Part {
    Shape shape;
    char colour;
};

// The upper half of the figure of `rank` (10 Jack, 11 Queen, 12 King),
// facing left with its weapon or flower on the left and room for the suit
// sign right of the head. Letters: K black, w white, R red, d dark red,
// y gold, B blue, l light blue, s skin, h skin shade, g grey steel, n brown
// wood, t green leaf, o hair, a and b the suit's two garment colours.
std::vector<Part> courtFigure(int rank);

}  // namespace acesup::cardgen
