// The ten bytes of an x87 80-bit extended value, as the saved game holds its
// play time: a 64-bit significand with an explicit leading bit, then 16 bits
// of sign (top bit) and exponent (bias 16383), little-endian. Converted by
// arithmetic, so the bytes are the same whatever long double is here.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace acesup {

using Extended80 = std::array<uint8_t, 10>;

// Rounds to 64 significant bits where long double holds more; a value too
// large for the format becomes infinity, one too small a denormal or zero.
Extended80 encodeExtended80(long double value);

// Every bit pattern decodes: zero, denormals, infinities; NaNs and the
// encodings an x87 rejects (unnormals, pseudo-NaNs) give a NaN.
long double decodeExtended80(std::span<const uint8_t, 10> bytes);

}  // namespace acesup
