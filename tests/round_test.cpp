// A round of the game: each move and all that follows it, as the steps the
// window carries out and the questions it asks.
#include "core/game/round.h"

#include <gtest/gtest.h>

#include "core/game/elapsed_time.h"
#include "core/game/game_end.h"
#include "core/game/moves.h"
#include "tests/support/positions.h"
#include "tests/support/rounds.h"

namespace acesup {
namespace {

std::string lossText(int score, bool record)
{
    return "Sorry, there are no more moves.\r\nScore: " + std::to_string(score) + "/48\r\n" +
           (record ? "Congradulations, you broke a new record!" : "") + "\r\nPlay again?";
}

// What every move that leaves the game going ends with.
const Steps PlayGoesOn = {"StopSound", "EnablePiles"};

Steps concat(std::initializer_list<Steps> parts)
{
    Steps out;
    for (const Steps& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// 2H on A can go (9H on B); D is empty.
const char* const PressPosition = "A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D";

// ---------------------------------------------------------------------------
// Presses and keys

struct PressCase {
    const char* name;
    const char* before;
    Move move;
    Outcome::Result result;
    Steps steps;
    const char* after;
};

class PressTest : public testing::TestWithParam<PressCase> {};

// Every press runs the same steps, whether a card moved or not: the Moves
// label before the move, the hint of the pile pressed, the repaint, the end
// test with its label for the position after.
TEST_P(PressTest, RunsTheSameStepsWhateverMoves)
{
    const PressCase& c = GetParam();
    Round round = roundAt(c.before);
    const Outcome outcome = round.play(c.move);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(described(outcome.steps), c.steps);
    EXPECT_FALSE(outcome.question);
    EXPECT_EQ(positionText(round.piles()), c.after);
    EXPECT_TRUE(round.pilesEnabled());
}

const Steps PressOnA = {"ShowMovesLabel", "RefreshHint A", "Repaint"};

INSTANTIATE_TEST_SUITE_P(
    Round, PressTest,
    testing::Values(
        PressCase{"discard", PressPosition, Move::discard(PileA), Outcome::Moved,
                  concat({PressOnA, {"ShowMovesLabel"}, PlayGoesOn}),
                  "A: 5H | B: 9H | C: KC | stock: 4D 5D 6D 7D | discard: 2H"},
        PressCase{"move_to_the_empty_pile", PressPosition, Move::moveToEmptyPile(PileA), Outcome::Moved,
                  concat({PressOnA, {"ShowMovesLabel"}, PlayGoesOn}),
                  "A: 5H | B: 9H | C: KC | D: 2H | stock: 4D 5D 6D 7D"},
        PressCase{"press_only", PressPosition, Move::pressOnly(PileA), Outcome::NothingMoved,
                  concat({PressOnA, {"ShowMovesLabel"}, PlayGoesOn}), PressPosition},
        PressCase{"discard_not_allowed", "A: 9H | B: 2H | C: KC", Move::discard(PileA), Outcome::NothingMoved,
                  concat({PressOnA, {"ShowMovesLabel"}, PlayGoesOn}), "A: 9H | B: 2H | C: KC"},
        // The label shows the position before the move, then after it.
        PressCase{"last_discard_of_a_suit", "A: 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D", Move::discard(PileA),
                  Outcome::Moved, {"ShowMovesLabel", "RefreshHint A", "Repaint", "HideMovesLabel", "StopSound",
                                   "EnablePiles"},
                  "B: 9H | C: KC | stock: 4D 5D 6D 7D | discard: 2H"},
        // A press on an empty pile does nothing at all, with any button.
        PressCase{"discard_from_an_empty_pile", "A: 2C | B: 3C", Move::discard(PileC), Outcome::NothingMoved, {},
                  "A: 2C | B: 3C"},
        PressCase{"move_from_an_empty_pile", "A: 2C | B: 3C", Move::moveToEmptyPile(PileD), Outcome::NothingMoved,
                  {}, "A: 2C | B: 3C"},
        PressCase{"press_on_an_empty_pile", "A: 2C | B: 3C", Move::pressOnly(PileC), Outcome::NothingMoved, {},
                  "A: 2C | B: 3C"}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(Round, KeysStandForPresses)
{
    const std::pair<char, std::optional<Move>> keys[] = {
        {'a', Move::discard(PileA)},         {'d', Move::discard(PileD)},
        {'A', Move::moveToEmptyPile(PileA)}, {'D', Move::moveToEmptyPile(PileD)},
        {' ', Move::deal()},                 {'e', std::nullopt},
        {'E', std::nullopt},                 {'1', std::nullopt},
        {'\t', std::nullopt},                {'\r', std::nullopt},
    };
    for (const auto& [key, move] : keys)
        EXPECT_EQ(moveForKey(key), move) << key;
}

// A Ctrl-press shows the card of the strip pressed; the top card from its
// strip down; nothing on an empty pile.
TEST(Round, TheCardAtAStrip)
{
    const Round round = roundAt("A: 2C 7D QH 9S | B: KH");
    const struct {
        int pile;
        int strip;
        std::optional<const char*> card;
    } cases[] = {
        {PileA, 0, "2C"}, {PileA, 1, "7D"}, {PileA, 2, "QH"}, {PileA, 3, "9S"}, {PileA, 7, "9S"},
        {PileB, 0, "KH"}, {PileB, 6, "KH"}, {PileC, 0, std::nullopt}, {PileD, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<TCard> card = round.cardAtStrip(c.pile, c.strip);
        ASSERT_EQ(card.has_value(), c.card.has_value()) << c.pile << " " << c.strip;
        if (card) {
            EXPECT_EQ(cardText(*card), *c.card) << c.pile << " " << c.strip;
        }
    }
}

// ---------------------------------------------------------------------------
// The end of a game

// Discarding 5S from C leaves four suits on top, an empty stock and no empty
// pile: the game is lost with one card more than the discards given.
const char* const LastMoveLoses = "A: 2C | B: 3D | C: 4H 5S | D: 6S";
const Steps LossSteps = {"StopClock", "WriteStatistics loss 20", "PlaySound lose.wav wait",
                         "PlaySound ticktock.wav loop or silence", "DeleteSavedGame"};

TEST(Round, ALossWritesTheStatisticsSoundsAndAsks)
{
    Round round = roundAt(LastMoveLoses, 19);
    const Outcome outcome = round.play(Move::discard(PileC));
    EXPECT_EQ(outcome.result, Outcome::Lost);
    EXPECT_EQ(described(outcome.steps), concat({{"ShowMovesLabel", "RefreshHint C", "Repaint", "HideMovesLabel"},
                                                LossSteps}));
    ASSERT_TRUE(outcome.question);
    EXPECT_EQ(outcome.question->text, lossText(20, false));
    EXPECT_EQ(outcome.question->textOnNewRecord, lossText(20, true));
    EXPECT_EQ(outcome.question->caption, "Game Over");
    EXPECT_FALSE(round.pilesEnabled());

    // Yes: the sound stops, then the new game; should that not start, the
    // table stays over.
    Round yes = round;
    EXPECT_EQ(described(yes.answer(true).steps), (Steps{"StopSound", "StartNewGame", "StopSound", "DisablePiles"}));
    EXPECT_EQ(described(round.answer(false).steps), (Steps{"StopSound", "DisablePiles"}));
    // A question is answered once.
    EXPECT_TRUE(round.answer(true).steps.empty());
}

// After a loss the piles take no moves; the press still shows the Moves label.
TEST(Round, AGameOverTakesNoPresses)
{
    Round round = roundAt(LastMoveLoses, 5);
    (void)round.play(Move::discard(PileC));
    (void)round.answer(false);
    round.setPiles(position("A: 2C | B: 3D | C: 4H | D: 6S 9H"));
    for (const Move& move : {Move::discard(PileC), Move::moveToEmptyPile(PileA), Move::pressOnly(PileD)}) {
        const Outcome outcome = round.play(move);
        EXPECT_EQ(described(outcome.steps), Steps{"ShowMovesLabel"});
        EXPECT_EQ(outcome.result, Outcome::NothingMoved);
    }
    EXPECT_EQ(positionText(round.piles()), "A: 2C | B: 3D | C: 4H | D: 6S 9H");
}

// B's 2C goes under the club ace on A: the 48th card.
const char* const LastMoveWins = "A: AC | B: AD 2C | C: AH | D: AS";
const Steps WinSteps = {"StopSound", "DisablePiles", "DeleteSavedGame", "PlaySound winner.wav wait",
                        "PlaySound ticktock.wav loop", "WriteStatistics win 48", "StartCelebration", "StopClock"};

TEST(Round, AWinSoundsWritesTheStatisticsCelebratesAndAsks)
{
    Round round = roundAt(LastMoveWins, 47);
    const Outcome outcome = round.play(Move::discard(PileB));
    EXPECT_EQ(outcome.result, Outcome::Won);
    EXPECT_EQ(described(outcome.steps),
              concat({{"ShowMovesLabel", "RefreshHint B", "Repaint", "HideMovesLabel"}, WinSteps}));
    ASSERT_TRUE(outcome.question);
    EXPECT_EQ(outcome.question->text, "Congradulations, you won!\r\nPlay Again?");
    EXPECT_EQ(outcome.question->caption, "Aces Up");
    EXPECT_FALSE(outcome.question->textOnNewRecord);
    EXPECT_FALSE(round.pilesEnabled());
    EXPECT_EQ(round.score(), 48);

    Round yes = round;
    EXPECT_EQ(described(yes.answer(true).steps), (Steps{"StartNewGame", "StopSound"}));
    EXPECT_EQ(described(round.answer(false).steps), Steps{"StopSound"});
}

// Forty-eight discards or more are a win, whichever press finds them: a
// doctored saved game may hold more.
TEST(Round, FortyEightOrMoreDiscardsAreAWin)
{
    for (int discards : {48, 49}) {
        Round round = roundAt("A: AC | B: AD | C: AH | D: AS", discards);
        EXPECT_TRUE(IsWon(round.piles()));
        EXPECT_FALSE(IsLost(round.piles()));
        const Outcome outcome = round.play(Move::pressOnly(PileA));
        EXPECT_EQ(outcome.result, Outcome::Won) << discards;
        EXPECT_TRUE(outcome.question) << discards;
    }
    Round round = roundAt("A: AC | B: AD | C: AH | D: AS", 47);
    EXPECT_EQ(round.play(Move::pressOnly(PileA)).result, Outcome::Lost);
}

TEST(Round, AnEmptyTableauPileIsNeverLost)
{
    for (const char* text : {"A: 2C | B: 3D | C: 4H", "B: 3D | C: 4H | D: 5S", "A: 2C | C: QH | D: KS 5S"}) {
        Round round = roundAt(text, 30);
        const Outcome outcome = round.play(Move::pressOnly(PileC));
        EXPECT_EQ(outcome.result, Outcome::NothingMoved) << text;
        EXPECT_EQ(described(outcome.steps), concat({{"HideMovesLabel", "RefreshHint C", "Repaint",
                                                     "HideMovesLabel"},
                                                    PlayGoesOn}))
            << text;
    }
}

// ---------------------------------------------------------------------------
// The stock

TEST(Round, ADealRepaintsAndRunsTheEndTest)
{
    Round round = roundAt("A: 2C | B: 3D | C: 4H | D: 5S | stock: 9S 8H 7D 6C 3S 5H 6D 8C");
    const Outcome outcome = round.play(Move::deal());
    EXPECT_EQ(outcome.result, Outcome::Moved);
    EXPECT_EQ(described(outcome.steps), concat({{"Repaint", "HideMovesLabel"}, PlayGoesOn}));
    EXPECT_EQ(positionText(round.piles()), "A: 2C 8C | B: 3D 6D | C: 4H 5H | D: 5S 3S | stock: 9S 8H 7D 6C");
}

// An empty stock: no card moves, no question, no end test.
TEST(Round, AnEmptyStockDoesNothing)
{
    Round round = roundAt("A: 2C | B: 3D | C: 4H | D: 5C");
    const Outcome outcome = round.play(Move::deal());
    EXPECT_EQ(outcome.result, Outcome::NothingMoved);
    EXPECT_TRUE(outcome.steps.empty());
    EXPECT_EQ(positionText(round.piles()), "A: 2C | B: 3D | C: 4H | D: 5C");
}

// The deal gives AC, AD, AH, AS to A, B, C, D: every pile holds one covered
// ace. After it the stock is empty and no two tops share a suit.
const char* const DealBlocks = "A: 5C | B: 7D | C: 9H | D: 2S | stock: AS AH AD AC";

TEST(Round, GivingUpWhenTheAcesBlock)
{
    Round round = roundAt(DealBlocks, 12);
    const Outcome outcome = round.play(Move::deal());
    EXPECT_EQ(outcome.result, Outcome::AcesBlocked);
    EXPECT_EQ(described(outcome.steps), Steps{"Repaint"});
    ASSERT_TRUE(outcome.question);
    EXPECT_EQ(outcome.question->text,
              "Aces are covering all piles making it impossible to win.\r\nScore 12/48\r\nContinue playing?");
    EXPECT_EQ(outcome.question->caption, "Aces Up");

    // No: counted as played, then a new game; should that not start, the
    // given-up game stays over, so that it is never counted twice.
    const Outcome givenUp = round.answer(false);
    EXPECT_EQ(givenUp.result, Outcome::GivenUp);
    EXPECT_EQ(described(givenUp.steps),
              (Steps{"WriteStatistics give-up 12", "StartNewGame", "StopClock", "DisablePiles"}));
    EXPECT_FALSE(round.pilesEnabled());
    EXPECT_EQ(described(round.play(Move::discard(PileA)).steps), Steps{"HideMovesLabel"});
}

// Yes: play goes on to the end test; the question comes again after every
// deal that leaves the aces blocking, and a loss follows it.
TEST(Round, PlayingOnAfterTheAcesBlockUntilTheLoss)
{
    Round round = roundAt("A: 5C | B: 7D | C: 9H | D: 2S | stock: 3S 4H 6D 8C AS AH AD AC", 10);
    EXPECT_EQ(round.play(Move::deal()).result, Outcome::AcesBlocked);
    Outcome goOn = round.answer(true);
    EXPECT_EQ(described(goOn.steps), concat({{"HideMovesLabel"}, PlayGoesOn}));
    EXPECT_FALSE(goOn.question);

    EXPECT_EQ(round.play(Move::deal()).result, Outcome::AcesBlocked);
    const Outcome lost = round.answer(true);
    EXPECT_EQ(lost.result, Outcome::Lost);
    EXPECT_EQ(described(lost.steps), (Steps{"HideMovesLabel", "StopClock", "WriteStatistics loss 10",
                                            "PlaySound lose.wav wait", "PlaySound ticktock.wav loop or silence",
                                            "DeleteSavedGame"}));
    ASSERT_TRUE(lost.question);
    EXPECT_EQ(lost.question->text, lossText(10, false));
    Piles tableau = round.piles();
    tableau[DiscardPile].clear();
    EXPECT_EQ(positionText(tableau), "A: 5C AC 8C | B: 7D AD 6D | C: 9H AH 4H | D: 2S AS 3S");
}

// While a question waits for its answer, nothing moves.
TEST(Round, NothingMovesWhileAQuestionIsOpen)
{
    Round round = roundAt(DealBlocks, 12);
    (void)round.play(Move::deal());
    const Round asking = round;
    EXPECT_TRUE(round.play(Move::discard(PileA)).steps.empty());
    EXPECT_TRUE(round.play(Move::deal()).steps.empty());
    EXPECT_EQ(round, asking);
}

// ---------------------------------------------------------------------------
// The round as a value, and whole games

// A copy is a round of its own: what happens to one leaves the other as it
// was, and equal rounds played alike stay equal.
TEST(Round, IsAValueThatCopiesAndCompares)
{
    Round round;
    round.deal(1);
    const Round before = round;
    Round other = round;
    EXPECT_EQ(round, other);
    (void)round.play(Move::deal());
    round.tick();
    EXPECT_NE(round, before);
    EXPECT_EQ(other, before);
    (void)other.play(Move::deal());
    other.tick();
    EXPECT_EQ(round, other);
}

// Plays a dealt game by the plain player's keys to the end; the aces
// question is answered Yes.
TEST(Round, DealtGamesPlayedToTheirEnd)
{
    for (int32_t number : {1, 2, 3, 229}) {
        SCOPED_TRACE(number);
        Round round;
        round.deal(number);
        Outcome outcome;
        for (int steps = 0; steps < 400 && round.pilesEnabled(); ++steps) {
            const std::optional<char> key = plainPlayersKey(round.piles());
            if (!key)
                break;
            outcome = round.play(*moveForKey(*key));
            while (outcome.result == Outcome::AcesBlocked)
                outcome = round.answer(true);
        }
        ASSERT_FALSE(round.pilesEnabled()) << "the game did not end: " << positionText(round.piles());
        EXPECT_EQ(outcome.result, number == 229 ? Outcome::Won : Outcome::Lost);
        EXPECT_EQ(round.score() == 48, number == 229);
    }
}

TEST(Round, TheClockCountsSecondsFromTheLoadedTime)
{
    Round round;
    round.deal(-5);
    round.tick();
    EXPECT_EQ(round.elapsed(), (long double)TickStep);
    round.load(7, position("A: 2C"), 0.5L);
    EXPECT_EQ(round.number(), 7);
    EXPECT_EQ(positionText(round.piles()), "A: 2C");
    round.tick();
    EXPECT_EQ(round.elapsed(), 0.5L + TickStep);
}

}  // namespace
}  // namespace acesup
