// Names of the bitmaps a deck carries: the program's own and every library.
#pragma once

#include <string>

namespace acesup {

// "CARD" + suit digit + rank as one upper-case hex digit: (10, 3) is "CARD3A".
std::string CardResourceName(int rank, int suit);
// "BACK" + the number in decimal: 11 is "BACK11".
std::string BackResourceName(int back);

inline constexpr const char* StockBaseResource = "CARD01";
inline constexpr const char* EmptyPileResource = "CARD02";

}  // namespace acesup
