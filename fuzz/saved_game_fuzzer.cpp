// Feeds arbitrary bytes to the saved-game reader. Whatever the bytes, it must
// not crash; a rejected file must say what is wrong; a game read must hold
// only valid cards and piles of at most 52, a good time, and must save and
// read back to itself.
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

bool pilesAreValid(const Piles& piles)
{
    for (const CardList& pile : piles) {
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
    const auto decoded = decodeSavedGame(std::span<const uint8_t>(data, size));
    if (!decoded) {
        check(!decoded.error().message().empty());
        return 0;
    }
    const SavedGame& saved = *decoded;
    check(pilesAreValid(saved.piles));
    check(saved.elapsed >= 0);

    Game game;
    game.GameNumber = saved.GameNumber;
    game.piles = saved.piles;
    const auto again = decodeSavedGame(encodeSavedGame(game, saved.elapsed));
    check(again.ok());
    check(again->GameNumber == saved.GameNumber);
    check(positionText(again->piles) == positionText(saved.piles));
    check(again->elapsed == saved.elapsed);
    return 0;
}
