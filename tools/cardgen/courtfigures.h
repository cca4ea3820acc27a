// Pixel drawings of the Jack, Queen and King.
#pragma once

#include "tools/cardgen/picture.h"

namespace acesup::cardgen {

// The upper half of the figure of `rank` (10 Jack, 11 Queen, 12 King):
// 41 x 41 cells holding colour letters, facing left with its weapon or flower
// on the left and room for the suit sign right of the head.
const Sprite& courtFigure(int rank);

}  // namespace acesup::cardgen
