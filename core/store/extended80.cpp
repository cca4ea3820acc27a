#include "core/store/extended80.h"

#include <cmath>

namespace acesup {

namespace {

constexpr int ExponentBias = 16383;
constexpr int MaxExponent = 0x7FFF;
constexpr uint64_t LeadingBit = uint64_t(1) << 63;
// A denormal (exponent field 0) is significand * 2^(1 - bias - 63).
constexpr int DenormalScale = ExponentBias - 1 + 63;

Extended80 pack(bool negative, int exponent, uint64_t significand)
{
    Extended80 bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[size_t(i)] = uint8_t(significand >> (8 * i));
    const unsigned top = (negative ? 0x8000u : 0u) | unsigned(exponent);
    bytes[8] = uint8_t(top);
    bytes[9] = uint8_t(top >> 8);
    return bytes;
}

// A whole number in [0, 2^64] to its 64 bits; false when it is 2^64.
bool toSignificand(long double whole, uint64_t& out)
{
    if (whole >= 0x1p64L)
        return false;
    out = uint64_t(whole);
    return true;
}

}  // namespace

Extended80 encodeExtended80(long double value)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return pack(negative, MaxExponent, LeadingBit | LeadingBit >> 1);  // quiet NaN
    if (std::isinf(value))
        return pack(negative, MaxExponent, LeadingBit);
    const long double magnitude = std::fabs(value);
    if (magnitude == 0)
        return pack(negative, 0, 0);

    int exp2 = 0;
    const long double fraction = std::frexp(magnitude, &exp2);  // [0.5, 1)
    int exponent = exp2 - 1 + ExponentBias;
    if (exponent <= 0) {
        // Denormal here: the significand counts units of 2^-16445.
        uint64_t significand = 0;
        const long double units = std::nearbyint(std::ldexp(magnitude, DenormalScale));
        toSignificand(units, significand);  // below 2^63 here
        // Rounding up into the smallest normal sets the leading bit, which
        // then belongs with exponent 1.
        return pack(negative, significand & LeadingBit ? 1 : 0, significand);
    }
    uint64_t significand = 0;
    if (!toSignificand(std::nearbyint(std::ldexp(fraction, 64)), significand)) {
        significand = LeadingBit;  // rounded up to the next power of two
        ++exponent;
    }
    if (exponent >= MaxExponent)
        return pack(negative, MaxExponent, LeadingBit);
    return pack(negative, exponent, significand);
}

long double decodeExtended80(std::span<const uint8_t, 10> bytes)
{
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | bytes[size_t(i)];
    const unsigned top = unsigned(bytes[8]) | unsigned(bytes[9]) << 8;
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = int(top & 0x7FFFu);

    long double magnitude;
    if (exponent == MaxExponent) {
        if (significand != LeadingBit)
            return std::nanl("");
        magnitude = HUGE_VALL;
    } else if (exponent == 0) {
        magnitude = std::ldexp(static_cast<long double>(significand), -DenormalScale);
    } else {
        if (!(significand & LeadingBit))
            return std::nanl("");  // an unnormal, which the 387 and later reject
        magnitude = std::ldexp(static_cast<long double>(significand), exponent - ExponentBias - 63);
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace acesup
