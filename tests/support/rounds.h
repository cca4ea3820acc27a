// Rounds for tests: a round at a position, and its steps as readable text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game/round.h"
#include "tests/support/positions.h"

namespace acesup {

using Steps = std::vector<std::string>;

inline Steps described(const std::vector<Step>& steps)
{
    Steps out;
    for (const Step& s : steps)
        out.push_back(describe(s));
    return out;
}

// Game 1 dealt, then this position with `discards` further cards discarded.
inline Round roundAt(std::string_view text, int discards = 0)
{
    Round round;
    round.deal(1);
    round.setPiles(withDiscards(text, discards));
    return round;
}

}  // namespace acesup
