// The program's own card pictures, one function per kind, each at a whole
// scale of the 71 x 96 card: 1 gives the 1x bitmap in its fixed form, 2 and
// 3 the 24-bit pictures for screens of that pixel ratio.
#pragma once

#include <string>
#include <vector>

#include "tools/cardgen/picture.h"
#include "tools/cardgen/raster.h"

namespace acesup::cardgen {

// "CARD" + suit digit + upper-case hexadecimal rank digit.
std::string faceName(int rank, int suit);

Picture numberCard(int rank, int suit, int scale);  // Ace (0) to Ten (9): 1 bit per pixel at 1x
Picture courtCard(int rank, int suit, int scale);   // Jack (10) to King (12): 4 bits per pixel at 1x
Picture dottedCard(int scale);                      // "CARD00"
Picture stockBase(int scale);                       // "CARD01"
Picture emptyPileMarker(int scale);                 // "CARD02"
Picture cardBack(int number, int scale);            // "BACK0" .. "BACK11": 24 bits per pixel

// All 67 pictures at one scale: CARD00, CARD01, CARD02, the faces suit by
// suit, the backs.
std::vector<Picture> allPictures(int scale);

// What a canvas drawn in colour numbers gives: at 1x the colour covering
// most of each pixel, as an indexed picture of the given form; at 2x and 3x
// the mean of each pixel's colours, 24 bits.
Picture finish(const Canvas& canvas, std::string name, HeaderKind header, int bitsPerPixel,
               const std::vector<Rgb>& palette);

// The card's outline: a one-pixel frame round the edge.
Shape cardBorder();

}  // namespace acesup::cardgen
