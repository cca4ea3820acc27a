// A position written as short text, for tests and tools:
//   "A: 5C AC | B: 7D AD | C: 9H AH | D: 2S AS | stock: 3S 4S | discard: 2C"
// Cards bottom first, "T" for ten; a pile left out is empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/base/result.h"
#include "core/game/cards.h"

namespace acesup {

// The names of the six piles in the text, by index: "A" ... "D", "stock",
// "discard". Case does not matter when they are read.
extern const std::array<std::string_view, PileCount> PileNames;

// The six piles the text describes, or what is wrong and where.
Result<Piles> parsePosition(std::string_view text);

// The non-empty piles in the order A, B, C, D, stock, discard; "" when all
// are empty. parsePosition reads it back.
std::string positionText(const Piles& piles);

}  // namespace acesup
