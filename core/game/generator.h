// The program's one pseudo-random generator. Every deal depends on its exact
// arithmetic, so it must never change.
#pragma once

#include <cstdint>

namespace acesup {

class Generator {
public:
    uint32_t GeneratorSeed = 0;

    // Milliseconds since midnight UTC, 0 to 86 399 999.
    void SeedFromClock(uint32_t millisecondsSinceMidnight) { GeneratorSeed = millisecondsSinceMidnight; }

    // One step, then the upper 32 bits of state * n: 0 .. n-1.
    uint32_t RandomBelow(uint32_t n)
    {
        step();
        return uint32_t((uint64_t(GeneratorSeed) * n) >> 32);
    }

    // One step, then the state as a fraction of 2^32, exact in a double.
    double RandomFraction()
    {
        step();
        return double(GeneratorSeed) / 4294967296.0;
    }

    bool operator==(const Generator&) const = default;

private:
    void step() { GeneratorSeed = GeneratorSeed * 134775813u + 1u; }
};

// A random game number: the upper 16 bits from the first fraction, the lower
// from the second, each fraction * 65535 truncated (so never 65535).
int32_t RandomGameNumber(Generator& g);

}  // namespace acesup
