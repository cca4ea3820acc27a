// The program's own card pictures, one function per kind.
#pragma once

#include <string>
#include <vector>

#include "tools/cardgen/picture.h"

namespace acesup::cardgen {

// "CARD" + suit digit + upper-case hexadecimal rank digit.
std::string faceName(int rank, int suit);

Picture numberCard(int rank, int suit);  // Ace (0) to Ten (9): 1 bit per pixel
Picture courtCard(int rank, int suit);   // Jack (10) to King (12): 4 bits per pixel
Picture dottedCard();                    // "CARD00"
Picture stockBase();                     // "CARD01"
Picture emptyPileMarker();               // "CARD02"
Picture cardBack(int number);            // "BACK0" .. "BACK11": 24 bits per pixel

// All 67 pictures: CARD00, CARD01, CARD02, the faces suit by suit, the backs.
std::vector<Picture> allPictures();

}  // namespace acesup::cardgen
