// Undo and redo through the round: every kind of move taken back and made
// again exactly, a history that starts at the deal or the load and ends with
// the game.
#include <gtest/gtest.h>

#include "core/game/round.h"
#include "tests/support/positions.h"
#include "tests/support/rounds.h"

namespace acesup {
namespace {

std::string text(const Round& round)
{
    return positionText(round.piles());
}

struct UndoCase {
    const char* name;
    const char* before;
    Move move;
    const char* after;
};

class UndoMoveTest : public testing::TestWithParam<UndoCase> {};

// Undo gives back the position before the move with its Moves label, every
// hint and the piles' state; no end test, no sound, no clock. Redo makes
// the move again the same way.
TEST_P(UndoMoveTest, TakesTheMoveBackAndMakesItAgain)
{
    const UndoCase& c = GetParam();
    Round round = roundAt(c.before);
    round.setElapsed(2.5L);
    EXPECT_FALSE(round.canUndo());
    ASSERT_NE(round.play(c.move).result, Outcome::NothingMoved);
    ASSERT_EQ(text(round), c.after);
    EXPECT_TRUE(round.canUndo());
    EXPECT_FALSE(round.canRedo());

    const Outcome undone = round.undo();
    EXPECT_EQ(text(round), c.before);
    const bool labelBefore = round.movesAvailable();
    EXPECT_EQ(described(undone.steps),
              (Steps{"Repaint", labelBefore ? "ShowMovesLabel" : "HideMovesLabel", "RefreshHint A", "RefreshHint B",
                     "RefreshHint C", "RefreshHint D", "EnablePiles"}));
    EXPECT_FALSE(undone.question);
    EXPECT_FALSE(round.canUndo());
    EXPECT_TRUE(round.canRedo());

    const Outcome redone = round.redo();
    EXPECT_EQ(text(round), c.after);
    EXPECT_EQ(described(redone.steps),
              (Steps{"Repaint", round.movesAvailable() ? "ShowMovesLabel" : "HideMovesLabel", "RefreshHint A",
                     "RefreshHint B", "RefreshHint C", "RefreshHint D", "EnablePiles"}));
    EXPECT_TRUE(round.canUndo());
    EXPECT_FALSE(round.canRedo());
    EXPECT_EQ(round.elapsed(), 2.5L);
}

INSTANTIATE_TEST_SUITE_P(
    Round, UndoMoveTest,
    testing::Values(
        UndoCase{"discard", "A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D", Move::discard(PileA),
                 "A: 5H | B: 9H | C: KC | stock: 4D 5D 6D 7D | discard: 2H"},
        UndoCase{"move_to_an_empty_pile", "A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D",
                 Move::moveToEmptyPile(PileA), "A: 5H | B: 9H | C: KC | D: 2H | stock: 4D 5D 6D 7D"},
        UndoCase{"the_last_card_of_a_pile_moved", "A: 5H | B: 9H | C: KC", Move::moveToEmptyPile(PileC),
                 "A: 5H | B: 9H | D: KC"},
        UndoCase{"deal", "A: 5H | B: 9H | C: KC | D: 2S | stock: 4D 5D 6D 7D 8S 9S TS JS", Move::deal(),
                 "A: 5H JS | B: 9H TS | C: KC 9S | D: 2S 8S | stock: 4D 5D 6D 7D"},
        // Only a loaded game has a stock of one to three cards.
        UndoCase{"deal_from_a_short_stock", "A: 5H | B: 9H | C: KC | D: 2S | stock: 4D 5D", Move::deal(),
                 "A: 5H 5D | B: 9H 4D | C: KC | D: 2S"}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// Game 1 played a way in: every step back to the deal, then forward again to
// the same round; a press that moves nothing is no step.
TEST(Undo, BackToTheDealAndForwardAgain)
{
    Round round;
    round.deal(1);
    const Piles dealt = round.piles();
    std::vector<Piles> seen{dealt};
    for (const char key : std::string(" a d  bcC")) {
        if (round.play(*moveForKey(key)).result == Outcome::Moved)
            seen.push_back(round.piles());
    }
    ASSERT_GT(seen.size(), 5u);
    const Round played = round;

    for (size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(round.canUndo()) << i;
        (void)round.undo();
        EXPECT_EQ(round.piles(), seen[i - 1]) << i;
    }
    EXPECT_FALSE(round.canUndo());
    EXPECT_TRUE(round.undo().steps.empty());
    EXPECT_EQ(round.piles(), dealt);

    while (round.canRedo())
        (void)round.redo();
    EXPECT_EQ(round, played);
}

TEST(Undo, ANewMoveClearsWhatCouldBeRedone)
{
    Round round = roundAt("A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D");
    (void)round.play(Move::discard(PileA));
    (void)round.undo();
    ASSERT_TRUE(round.canRedo());
    // A press that moves nothing leaves the redo as it was.
    (void)round.play(Move::discard(PileB));
    EXPECT_TRUE(round.canRedo());
    (void)round.play(Move::deal());
    EXPECT_FALSE(round.canRedo());
    EXPECT_TRUE(round.redo().steps.empty());
    (void)round.undo();
    EXPECT_EQ(text(round), "A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D");
}

// Lost, won or given up: the statistics are written, and nothing can be
// taken back or made again from then on.
TEST(Undo, TheEndOfAGameEndsUndo)
{
    const char* const blocking = "A: 5C | B: 7D | C: 9H | D: 2S | stock: 3S 4H 6D 8C AS AH AD AC";
    struct EndCase {
        const char* name;
        const char* position;
        int discards;
        std::optional<Move> first;  // a move that can be taken back until the end
        Move last;
        std::optional<bool> answer;  // to the aces' question
        Outcome::Result result;
    } cases[] = {
        {"loss", "A: 2C | B: 3D | C: 4H 5S 2S | D: 6S", 18, Move::discard(PileC), Move::discard(PileC), {},
         Outcome::Lost},
        {"win", "A: AC | B: AD 2C | C: AH | D: AS 3C", 46, Move::discard(PileD), Move::discard(PileB), {},
         Outcome::Won},
        {"given_up", blocking, 10, {}, Move::deal(), false, Outcome::GivenUp},
        {"loss_after_playing_on", blocking, 10, {}, Move::deal(), true, Outcome::Lost},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Round round = roundAt(c.position, c.discards);
        if (c.first) {
            ASSERT_EQ(round.play(*c.first).result, Outcome::Moved);
            (void)round.undo();
            ASSERT_TRUE(round.canRedo());
            (void)round.redo();
            ASSERT_TRUE(round.canUndo());
        }
        Outcome outcome = round.play(c.last);
        if (c.answer) {
            // While the question is open, neither undo nor redo.
            EXPECT_FALSE(round.canUndo());
            EXPECT_FALSE(round.canRedo());
            outcome = round.answer(*c.answer);
        }
        if (outcome.result == Outcome::Moved) {  // played on: the next deal loses
            EXPECT_TRUE(round.canUndo());
            ASSERT_EQ(round.play(Move::deal()).result, Outcome::AcesBlocked);
            outcome = round.answer(true);
        }
        EXPECT_EQ(outcome.result, c.result);
        // The question that follows a loss or a win changes nothing.
        if (outcome.question)
            outcome = round.answer(false);
        EXPECT_TRUE(round.ended());
        const Round over = round;
        EXPECT_FALSE(round.canUndo());
        EXPECT_FALSE(round.canRedo());
        EXPECT_TRUE(round.undo().steps.empty());
        EXPECT_TRUE(round.redo().steps.empty());
        EXPECT_EQ(round, over);
    }
}

// Played on after the aces blocked: the deal that asked can be taken back.
TEST(Undo, TheDealThatAskedCanBeTakenBackOncePlayGoesOn)
{
    const char* const before = "A: 5C | B: 7D | C: 9H | D: 2S | stock: 3S 4H 6D 8C AS AH AD AC";
    Round round = roundAt(before, 10);
    ASSERT_EQ(round.play(Move::deal()).result, Outcome::AcesBlocked);
    (void)round.answer(true);
    ASSERT_TRUE(round.canUndo());
    (void)round.undo();
    Piles piles = round.piles();
    piles[DiscardPile].clear();
    EXPECT_EQ(positionText(piles), before);
    // The redo brings the blocked position back without asking again.
    const Outcome redone = round.redo();
    EXPECT_FALSE(redone.question);
    EXPECT_EQ(round.play(Move::deal()).result, Outcome::AcesBlocked);
}

// A load, a deal or a position set in place starts a history of its own.
TEST(Undo, ALoadStartsAfresh)
{
    Round round = roundAt("A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D");
    (void)round.play(Move::discard(PileA));
    (void)round.play(Move::deal());
    (void)round.undo();
    ASSERT_TRUE(round.canUndo() && round.canRedo());
    round.load(7, position("A: 2C 3C | B: 9C"), 1.0L);
    EXPECT_FALSE(round.canUndo());
    EXPECT_FALSE(round.canRedo());

    // Also after a game that ended.
    Round over = roundAt("A: 2C | B: 3D | C: 4H 5S | D: 6S", 19);
    (void)over.play(Move::discard(PileC));
    (void)over.answer(false);
    ASSERT_TRUE(over.ended());
    over.load(7, position("A: 2C 3C | B: 9C | stock: 4D 5D 6D 7D"), 1.0L);
    EXPECT_FALSE(over.ended());
    (void)over.play(Move::deal());
    EXPECT_TRUE(over.canUndo());
    round.deal(5);
    EXPECT_FALSE(round.canUndo());
}

// The piles' state comes back with the position: a loaded game after a loss
// has disabled piles until a deal's end test enables them.
TEST(Undo, ThePilesStateComesBackWithThePosition)
{
    Round round = roundAt("A: 2C | B: 3D | C: 4H 5S | D: 6S", 19);
    (void)round.play(Move::discard(PileC));
    (void)round.answer(false);
    round.load(3, position("A: 2C | B: 3D | C: 4H | D: 6S | stock: 7H 8H 9H TH"), 0);
    ASSERT_FALSE(round.pilesEnabled());
    (void)round.play(Move::deal());
    ASSERT_TRUE(round.pilesEnabled());
    EXPECT_EQ(described(round.undo().steps).back(), "DisablePiles");
    EXPECT_FALSE(round.pilesEnabled());
    EXPECT_EQ(described(round.redo().steps).back(), "EnablePiles");
}

}  // namespace
}  // namespace acesup
