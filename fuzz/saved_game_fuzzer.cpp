// Feeds arbitrary bytes to the saved-game loader over a dealt game. Whatever
// the bytes, the load must not crash; a rejected file must leave the game and
// its time exactly as they were; a loaded game must hold only valid cards and
// piles of at most 52, a good time, and must save and load back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/game/deal.h"
#include "core/game/position_text.h"
#include "core/store/saved_game.h"

namespace {

using namespace acesup;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool pilesAreValid(const Game& game)
{
    for (const CardList& pile : game.piles) {
        if (pile.count() > MaxSavedPileCount)
            return false;
        for (const TCard& c : pile.items())
            if (c.Rank >= RankCount || c.Suit < 1 || c.Suit > SuitCount)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Game dealt = [] {
        Game g;
        StartGame(g, 1);
        return g;
    }();
    constexpr long double startTime = 0.5L;

    Game game = dealt;
    long double elapsed = startTime;
    std::string error;
    const LoadOutcome outcome = applySavedGame(std::span<const uint8_t>(data, size), game, elapsed, &error);

    check(error.empty() == (outcome == LoadOutcome::Loaded));
    if (outcome != LoadOutcome::Loaded) {
        check(elapsed == startTime);
        check(game.GameNumber == dealt.GameNumber && positionText(game.piles) == positionText(dealt.piles));
        return 0;
    }
    check(pilesAreValid(game));
    check(elapsed >= 0);

    Game again = dealt;
    long double againTime = startTime;
    check(applySavedGame(encodeSavedGame(game, elapsed), again, againTime) == LoadOutcome::Loaded);
    check(again.GameNumber == game.GameNumber);
    check(positionText(again.piles) == positionText(game.piles));
    check(againTime == elapsed);
    return 0;
}
