// A position written as short text, for tests and tools:
//   "A: 5C AC | B: 7D AD | C: 9H AH | D: 2S AS | stock: 3S 4S | discard: 2C"
// Cards bottom first, "T" for ten; a pile left out is empty.
#pragma once

#include <string>
#include <string_view>

#include "core/game/cards.h"

namespace acesup {

// Replaces all six piles on success. On failure the piles are untouched and
// *error (when given) says what is wrong and where.
bool parsePosition(std::string_view text, Piles& piles, std::string* error = nullptr);

// The non-empty piles in the order A, B, C, D, stock, discard; "" when all
// are empty. parsePosition reads it back.
std::string positionText(const Piles& piles);

}  // namespace acesup
