/*
 * Checks the rules that move cards between piles and the questions asked about a position.
 * Positions are written as text, with each pile listed from bottom to top, so the last card named
 * is the one that can be played. A test turns the text into piles, calls one rule and compares the
 * piles, written back as text, with the expected text. The last test covers that notation itself,
 * on which the other tables rest.
 */
#include "core/game/moves.h"

#include <gtest/gtest.h>

#include "core/game/deal.h"
#include "tests/support/positions.h"

namespace acesup {
namespace {

enum class Move { Discard, MoveToEmpty, Deal };

// When before and after are the same text the move must be refused. Both have to be spelled and
// ordered the way positionText writes them, or the comparison takes a refused move for one that
// was made.
struct MoveCase {
    const char* name;
    const char* before;
    Move move;
    int pile;  // unused for Deal
    const char* after;
};

class MoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, ChangesPilesAsTheRulesSay)
{
    const MoveCase& c = GetParam();
    Piles piles = position(c.before);
    bool moved = false;
    switch (c.move) {
    case Move::Discard:
        // Asked before the discard changes the piles, so that the question and the move are judged
        // on the same position.
        EXPECT_EQ(CanDiscardFromPile(piles, c.pile), std::string(c.before) != c.after);
        moved = DiscardFromPile(piles, c.pile);
        break;
    case Move::MoveToEmpty:
        moved = MoveToEmptyPile(piles, c.pile);
        break;
    case Move::Deal:
        // The deal returns a number of cards, not a yes or no; an empty stock gives 0 and so
        // counts as no move.
        moved = DealFromStock(piles) > 0;
        break;
    }
    EXPECT_EQ(positionText(piles), c.after);
    EXPECT_EQ(moved, std::string(c.before) != c.after);
}

// A move to an empty pile looks to the right first and then wraps. From C with A and D empty, 7C
// goes to D; with only A empty it goes to A. A deal takes the stock from its end: "2C 3C 4C" puts
// 4C on A, 3C on B and 2C on C, and D gets nothing.
const MoveCase moveCases[] = {
    {"LowerOfSuitIsDiscarded", "A: 2H | B: 5H", Move::Discard, PileA, "B: 5H | discard: 2H"},
    {"HigherOfSuitStays", "A: 2H | B: 5H", Move::Discard, PileB, "A: 2H | B: 5H"},
    {"CoveredHigherCardDoesNotCount", "A: 3C | B: 9C 2C", Move::Discard, PileA, "A: 3C | B: 9C 2C"},
    {"DiscardGoesOnTopOfDiscards", "A: 7S 3C | B: 9C | discard: 2D", Move::Discard, PileA,
     "A: 7S | B: 9C | discard: 2D 3C"},
    {"AceIsNeverDiscarded", "A: AH | B: KH", Move::Discard, PileA, "A: AH | B: KH"},
    {"KingGoesUnderAceOnTop", "A: AH | B: KH", Move::Discard, PileB, "A: AH | discard: KH"},
    {"KingStaysUnderCoveredAce", "A: AS 2S | B: KS", Move::Discard, PileB, "A: AS 2S | B: KS"},
    {"OnlyEightOfDiamondsGoes", "A: 8C | B: 9D | C: 8D | D: 5H", Move::Discard, PileC, "A: 8C | B: 9D | D: 5H | discard: 8D"},
    {"EightOfClubsHasNoHigherClub", "A: 8C | B: 9D | C: 8D | D: 5H", Move::Discard, PileA, "A: 8C | B: 9D | C: 8D | D: 5H"},
    {"DiscardFromEmptyPile", "B: 2H | C: 5H", Move::Discard, PileA, "B: 2H | C: 5H"},

    {"MoveTakesFirstEmptyToTheRight", "B: 5H | C: 2S 7C", Move::MoveToEmpty, PileC, "B: 5H | C: 2S | D: 7C"},
    {"MoveWrapsToFirstEmptyFromLeft", "B: 5H | C: 2S 7C | D: 9D", Move::MoveToEmpty, PileC,
     "A: 7C | B: 5H | C: 2S | D: 9D"},
    {"MoveWithoutEmptyPile", "A: 3H | B: 5H | C: 2S 7C | D: 9D", Move::MoveToEmpty, PileC,
     "A: 3H | B: 5H | C: 2S 7C | D: 9D"},
    {"LoneCardMovesAndEmptiesItsPile", "A: 4C | B: 5H | C: 7C", Move::MoveToEmpty, PileA, "B: 5H | C: 7C | D: 4C"},
    {"AnyRankMoves", "A: 2C AS | B: 5H", Move::MoveToEmpty, PileA, "A: 2C | B: 5H | C: AS"},
    {"MoveFromEmptyPile", "A: 4C", Move::MoveToEmpty, PileB, "A: 4C"},

    {"DealGivesTopOfStockToAFirst", "A: 9H | B: QS | C: 2S | D: 6C | stock: 5D 4D 3D 2D KH",
     Move::Deal, 0, "A: 9H KH | B: QS 2D | C: 2S 3D | D: 6C 4D | stock: 5D"},
    {"DealNeedsNoFreeMove", "A: 2H | B: 5H | stock: 2C 3C 4C 5C", Move::Deal, 0,
     "A: 2H 5C | B: 5H 4C | C: 3C | D: 2C"},
    {"ShortStockOfThree", "A: 9H | stock: 2C 3C 4C", Move::Deal, 0, "A: 9H 4C | B: 3C | C: 2C"},
    {"ShortStockOfTwo", "A: 9H | stock: 2C 3C", Move::Deal, 0, "A: 9H 3C | B: 2C"},
    {"ShortStockOfOne", "D: 9H | stock: 2C", Move::Deal, 0, "A: 2C | D: 9H"},
    {"EmptyStock", "A: 9H | discard: 2C", Move::Deal, 0, "A: 9H | discard: 2C"},

    // Only a doctored saved game holds a card twice; the card that leaves a
    // pile is still its top, not the equal one lower down.
    {"DiscardTakesTheTopOfEqualCards", "A: 2H 7C 2H | B: 5H", Move::Discard, PileA,
     "A: 2H 7C | B: 5H | discard: 2H"},
    {"MoveTakesTheTopOfEqualCards", "A: 4C 9D 4C", Move::MoveToEmpty, PileA, "A: 4C 9D | B: 4C"},
    {"DealTakesTheTopOfEqualCards", "stock: 5D 9S 2C 3C 4C 5D", Move::Deal, 0,
     "A: 5D | B: 4C | C: 3C | D: 2C | stock: 5D 9S"},
};

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, testing::ValuesIn(moveCases),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(DealFromStock, CountsTheCardsDealt)
{
    // The first deal puts 6C, 5C, 4C and 3C on A to D. The second has just 2C left, which lands on
    // A above 6C.
    Piles piles = position("stock: 2C 3C 4C 5C 6C");
    EXPECT_EQ(DealFromStock(piles), 4);
    EXPECT_EQ(DealFromStock(piles), 1);
    EXPECT_EQ(DealFromStock(piles), 0);
    EXPECT_EQ(positionText(piles), "A: 6C 2C | B: 5C | C: 4C | D: 3C");
}

TEST(DealFromStock, FirstDealOfGameOne)
{
    Game game;
    // The tops expected below hold as long as game number 1 gives the same order of cards, so a
    // change to that order shows up here.
    StartGame(game, 1);
    EXPECT_EQ(DealFromStock(game.piles), 4);
    EXPECT_EQ(cardText(game.pile(PileA).top()), "3C");
    EXPECT_EQ(cardText(game.pile(PileB).top()), "KS");
    EXPECT_EQ(cardText(game.pile(PileC).top()), "6D");
    EXPECT_EQ(cardText(game.pile(PileD).top()), "KD");
    EXPECT_EQ(game.pile(StockPile).count(), 44);
}

TEST(PositionTests, MovesAvailableWhenTwoTopsShareASuit)
{
    // 9D on B and 8D on C share a suit, so 8D can go.
    EXPECT_TRUE(MovesAvailable(position("A: 8C | B: 9D | C: 8D | D: 5H")));
    EXPECT_TRUE(MovesAvailable(position("A: AS | C: 2S")));
    // The four tops have four different suits. The stock repeats those suits but must not count.
    EXPECT_FALSE(MovesAvailable(position("A: 8C | B: 9D | C: 8H | D: 5S | stock: 2C 3D 4H 5S")));
    // Pile C is empty as well, so the chance to move a card there does not count as a move here
    // either.
    EXPECT_FALSE(MovesAvailable(position("A: 8C 9C | B: 9D 8H | D: 5S")));  // covered cards do not count
    EXPECT_FALSE(MovesAvailable(position("stock: 2C 3C")));
}

TEST(PositionTests, AnyPileEmptyLooksAtTheTableauOnly)
{
    // Stock and discard are empty in this position, yet the answer is no.
    EXPECT_FALSE(AnyPileEmpty(position("A: 2C | B: 3C | C: 4C | D: 5C")));
    EXPECT_TRUE(AnyPileEmpty(position("A: 2C | B: 3C | D: 5C | stock: 6C | discard: 7C")));
}

TEST(PositionTests, CountAcesInPileFindsThemAnywhere)
{
    // Pile A has its aces at the bottom and on top, with 4C between them. The ace in the stock
    // must not be added to any pile's count.
    const Piles piles = position("A: AC 4C AH | B: 2S AD AS | C: KH | stock: AC");
    EXPECT_EQ(CountAcesInPile(piles, PileA), 2);
    EXPECT_EQ(CountAcesInPile(piles, PileB), 2);
    EXPECT_EQ(CountAcesInPile(piles, PileC), 0);
    EXPECT_EQ(CountAcesInPile(piles, PileD), 0);
}

struct AcesCase {
    const char* position;
    bool blocked;
};

class AcesBlockTest : public testing::TestWithParam<AcesCase> {};

TEST_P(AcesBlockTest, RecognisesTheThreePatternsOnly)
{
    EXPECT_EQ(AcesBlockAllPiles(position(GetParam().position)), GetParam().blocked) << GetParam().position;
}

// In the rows that block, each pile holds one ace, and none, two or three of these are the bottom
// card of their pile. One or four bottom aces do not block, nor does a pile without an ace. "AC
// 4C" still counts as a bottom ace, though a card lies on it.
INSTANTIATE_TEST_SUITE_P(Positions, AcesBlockTest,
                         testing::Values(
                             // one covered ace in each pile
                             AcesCase{"A: 5C AC | B: 7D AD | C: 9H AH | D: 2S AS", true},
                             AcesCase{"A: 5C AC 6C | B: 7D AD | C: 9H AH | D: 2S AS 3S", true},
                             // three lone bottom aces, the fourth covered
                             AcesCase{"A: AC | B: AD | C: AH | D: 3S AS", true},
                             AcesCase{"A: AC 4C | B: AD | C: AH | D: 3S AS", true},
                             // two lone bottom aces, two covered in the other piles
                             AcesCase{"A: AC | B: AD | C: 5H AH | D: 3S AS", true},
                             AcesCase{"A: AC | B: 2D AD | C: 5H AH | D: 3S AS", false},
                             AcesCase{"A: AC | B: AD | C: 5H AH AS | D: 3S", false},
                             AcesCase{"A: 5C AC | B: 7D AD | C: 9H AH | D: AS", false},
                             AcesCase{"A: 5C AC AD | B: 7D | C: 9H AH | D: 2S AS", false},
                             AcesCase{"A: 5C AC | B: 7D AD | C: 9H AH | D: 2S | stock: AS", false},
                             AcesCase{"A: AC | B: AD | C: AH | D: AS", false}));

TEST(PositionText, ReadsBackWhatItWritesAndNamesFaults)
{
    // Reading accepts any order of piles, any case in their names and extra blanks. Writing gives
    // one fixed form: A to D, stock, discard, with empty piles left out.
    Piles piles = position(" discard: 2C | a: 5C AC |STOCK:3S  4S| D: TD ");
    EXPECT_EQ(positionText(piles), "A: 5C AC | D: TD | stock: 3S 4S | discard: 2C");
    EXPECT_EQ(positionText(position("")), "");

    // Entries and cards are counted from 1 in the messages. An entirely empty text is a valid
    // empty position, but a trailing bar opens a second entry that has no pile name and is
    // refused.
    const struct {
        const char* text;
        const char* error;
    } faults[] = {
        {"A: 5C | E: 2C", "entry 2 \"E: 2C\": unknown pile \"E\" (A, B, C, D, stock or discard)"},
        {"A: 5C 10H", "entry 1 \"A: 5C 10H\": card 2 \"10H\" is not a card like 9H or TC"},
        {"A 5C", "entry 1 \"A 5C\": no ':' after the pile name"},
        {"A: 5C | a: 6C", "entry 2 \"a: 6C\": pile A given twice"},
        {"A: 5C |", "entry 2 \"\": no ':' after the pile name"},
    };
    for (const auto& f : faults) {
        const Result<Piles> parsed = parsePosition(f.text);
        ASSERT_FALSE(parsed) << f.text;
        EXPECT_EQ(parsed.error().message(), f.error);
    }
}

}  // namespace
}  // namespace acesup
