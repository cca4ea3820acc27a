// The solver: its verdicts, its lines through the game's own moves, and its
// agreement with the plain search and with itself without its cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/game/deal.h"
#include "core/game/moves.h"
#include "core/game/position_text.h"
#include "core/game/solver.h"
#include "core/game/solver_engine.h"

namespace acesup {
namespace {

// A position from its text; every card it leaves out lies on the discard pile.
Piles withRestDiscarded(const char* text)
{
    Result<Piles> read = parsePosition(text);
    EXPECT_TRUE(read.ok()) << text << ": " << (read.ok() ? "" : read.error().message());
    Piles piles = read.valueOr({});
    std::bitset<CardCount> present;
    for (const CardList& pile : piles)
        for (const TCard& c : pile.items())
            present.set(size_t(c.Rank) * 4 + c.Suit - 1);
    for (int rank = 0; rank < RankCount; ++rank)
        for (int suit = 1; suit <= SuitCount; ++suit)
            if (!present.test(size_t(rank) * 4 + suit - 1))
                piles[DiscardPile].add(makeCard(rank, suit));
    return piles;
}

Piles parsed(const char* text)
{
    Result<Piles> read = parsePosition(text);
    EXPECT_TRUE(read.ok()) << text;
    return read.valueOr({});
}

Piles dealt(int32_t number)
{
    Game game;
    StartGame(game, number);
    return game.piles;
}

void expectVerdict(const Piles& piles, SolveVerdict verdict, const std::string& what)
{
    const SolveResult r = solvePosition(piles);
    ASSERT_EQ(r.verdict, verdict) << what;
    if (verdict == SolveVerdict::Won) {
        EXPECT_TRUE(lineWins(piles, r.line)) << what << ": " << moveKeys(r.line);
    }
}

TEST(Solver, WinningLinesOfDealtGamesReplayThroughTheGamesMoves)
{
    for (int32_t number : {1, 2, 3, 4, 11, 13, 16, 17, 18, 19, 21, 24, 25, 28, 30}) {
        const Piles piles = dealt(number);
        const SolveResult r = solvePosition(piles);
        ASSERT_EQ(r.verdict, SolveVerdict::Won) << "game " << number;
        EXPECT_FALSE(r.plainSearch) << "game " << number;
        EXPECT_TRUE(lineWins(piles, r.line)) << "game " << number << ": " << moveKeys(r.line);
    }
}

// The tableau, the stock's length and the score: what a round ends with.
std::string roundEndKey(const Piles& piles)
{
    std::string key;
    for (int p = PileA; p <= StockPile; ++p) {
        key += std::to_string(piles[size_t(p)].count()) + ':';
        if (p != StockPile)
            for (const TCard& c : piles[size_t(p)].items())
                key += {char(c.Rank), char(c.Suit)};
        key += '|';
    }
    return key + std::to_string(piles[DiscardPile].count());
}

// The fewest of the game's own discards and moves from a position to the
// end of a round, found level by level; more than atMost: atMost + 1.
size_t fewestSteps(const Piles& from, const std::string& end, size_t atMost)
{
    std::vector<Piles> level{from};
    std::set<std::string> seen{roundEndKey(from)};
    for (size_t steps = 0; steps <= atMost && !level.empty(); ++steps) {
        std::vector<Piles> next;
        for (const Piles& piles : level) {
            if (roundEndKey(piles) == end)
                return steps;
            for (uint8_t pile = 0; pile < 4; ++pile)
                for (const SolverMove::Kind kind : {SolverMove::Discard, SolverMove::MoveToEmpty}) {
                    Piles after = piles;
                    if (applySolverMove(after, {kind, pile}) && seen.insert(roundEndKey(after)).second)
                        next.push_back(after);
                }
        }
        level = std::move(next);
    }
    return atMost + 1;
}

// A hint shows the first step of a line, so a line should not wander: the
// search finds these games' wins after hopping lone cards round the empty
// piles, and each round of the line it gives takes no more steps than it
// must to reach the position it deals from.
TEST(Solver, NoRoundOfAWinningLineTakesMoreStepsThanItNeeds)
{
    for (int32_t number : {917109678, 2071191205, 830074924}) {
        Piles piles = dealt(number);
        const SolveResult r = solvePosition(piles);
        ASSERT_EQ(r.verdict, SolveVerdict::Won) << "game " << number;
        for (size_t first = 0;;) {
            size_t end = first;
            Piles roundEnd = piles;
            for (; end < r.line.size() && r.line[end].kind != SolverMove::Deal; ++end)
                applySolverMove(roundEnd, r.line[end]);
            if (end == r.line.size())
                break;  // the last round ends at the win, wherever that is
            EXPECT_EQ(fewestSteps(piles, roundEndKey(roundEnd), end - first), end - first)
                << "game " << number << ": " << moveKeys(r.line) << " at step " << first;
            piles = roundEnd;
            applySolverMove(piles, r.line[end]);
            first = end + 1;
        }
    }
}

TEST(Solver, DealtGamesThatCannotBeWon)
{
    for (int32_t number : {9, 31, 49, 58})
        expectVerdict(dealt(number), SolveVerdict::Lost, "game " + std::to_string(number));
}

struct HandCase {
    const char* name;
    const char* position;  // the cards left out are on the discard pile
    SolveVerdict verdict;
    const char* opening;   // how every winning line must begin
};

const HandCase handCases[] = {
    {"DiscardWins", "A: AH | B: 2H | C: AC | D: AD | stock: AS", SolveVerdict::Won, "b"},
    {"CardUnderItsOwnAce", "A: AH 2H | B: AC | C: AD | D: AS", SolveVerdict::Lost, ""},
    {"AceMovesToTheEmptyPile", "A: 5H AH | B: AC | C: AD | stock: AS", SolveVerdict::Won, ""},
    {"AcesBlockEveryPile", "A: 5C AC | B: 7D AD | C: 9H AH | D: 2S AS", SolveVerdict::Lost, ""},
    {"ThreeLoneAcesAndOneCovered", "A: AC | B: AD | C: AH | D: 3S AS", SolveVerdict::Lost, ""},
    // the King must stay over the deal to take the Six of spades
    {"KeepTheKingForLater", "A: AC | B: AD KS | C: AH | D: AS | stock: 4C 6S 2H 9H", SolveVerdict::Won,
     "_"},
    // and here over two deals, to take the Nine of spades only then
    {"KeepTheKingThroughTwoDeals", "A: AC | B: AD KS | C: AH | D: AS | stock: 9S 3C TD KD TC 5S 2H 3S",
     SolveVerdict::Won, "_"},
    // the Five must go before the deal buries it under the Ace of clubs
    {"DiscardBeforeTheDeal", "A: 5D | B: AD | C: AH | D: AS | stock: 2D 2C AC", SolveVerdict::Won, "a"},
    {"ShortStockDealsToAAndB", "A: AC | B: AD | C: AH | D: AS | stock: 2S 3S", SolveVerdict::Won, "_ab"},
    {"ShortStockBuriesTheFive", "A: 5S | B: AD | C: AH | D: AC | stock: AS", SolveVerdict::Lost, ""},
    {"EverythingDiscardedAlready", "A: AC | B: AD | C: AH | D: AS", SolveVerdict::Won, ""},
    {"AllAcesStillInTheStock", "stock: AS AH AD AC", SolveVerdict::Won, ""},
    {"AcesAloneWithEmptyPiles", "A: AC AD | B: AH AS", SolveVerdict::Won, ""},
    // four suits in the last deal: nothing can follow it
    {"LastDealStrandsItsCards", "A: AC | B: AD | C: AH | D: AS | stock: 2C 3D 4H 5S", SolveVerdict::Lost, ""},
    {"LastDealWithTwoHearts", "A: AC | B: AD | C: AH | D: AS | stock: 2C 3D 4H 5H", SolveVerdict::Won, "_"},
    {"DealOfFourSuitsBeforeTheLast", "A: AC | B: AD | C: AH | D: AS | stock: 5D 4D 3H 2S TC JD QH KS",
     SolveVerdict::Lost, ""},
};

class HandBuilt : public testing::TestWithParam<HandCase> {};

TEST_P(HandBuilt, KnownVerdictAndLine)
{
    const HandCase& c = GetParam();
    const Piles piles = withRestDiscarded(c.position);
    const SolveResult r = solvePosition(piles);
    ASSERT_EQ(r.verdict, c.verdict);
    EXPECT_FALSE(r.plainSearch);
    EXPECT_EQ(solvePlain(piles).verdict, c.verdict);
    if (c.verdict == SolveVerdict::Won) {
        EXPECT_TRUE(lineWins(piles, r.line)) << moveKeys(r.line);
        EXPECT_EQ(moveKeys(r.line).rfind(c.opening, 0), 0u) << moveKeys(r.line);
        if (piles[DiscardPile].count() >= FullScore) {
            EXPECT_EQ(moveKeys(r.line), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, HandBuilt, testing::ValuesIn(handCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, OddPositions)
{
    // 40 cards cannot make 48 discards.
    EXPECT_EQ(solvePosition(parsed("A: 2H | B: 3H")).verdict, SolveVerdict::Lost);

    // An ace on the discard pile leaves one card to spare.
    const char* rest = "discard: AH 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD "
                       "4H 5H 6H 7H 8H 9H TH JH QH KH 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS";
    expectVerdict(parsed((std::string("A: 2H | B: 3H | C: AC | D: AD | stock: AS | ") + rest).c_str()),
                  SolveVerdict::Won, "spare card");
    expectVerdict(parsed((std::string("A: 3H 2H | B: AC | C: AD | D: AS | ") + rest).c_str()), SolveVerdict::Lost,
                  "spare card under its higher card");

    // Duplicate cards: the plain search plays them as the game does, where
    // taking a top card off removes that copy.
    Piles twice = withRestDiscarded("A: 2H | B: AH | C: AC | D: AD | stock: AS");
    twice[PileA].add(makeCard(1, 3));
    CardList discards;
    for (const TCard& c : twice[DiscardPile].items())
        if (!(c == makeCard(5, 2)))
            discards.add(c);
    twice[DiscardPile] = discards;
    const SolveResult r = solvePosition(twice);
    EXPECT_TRUE(r.plainSearch);
    ASSERT_EQ(r.verdict, SolveVerdict::Won);
    EXPECT_EQ(moveKeys(r.line), "aa");
}

// A random small position: some cards, the aces among them, spread over the
// tableau (piles may be empty) and a stock of any length; the rest discarded.
Piles randomPosition(Generator& g)
{
    std::vector<TCard> cards;
    for (int suit = 1; suit <= SuitCount; ++suit)
        cards.push_back(makeCard(0, suit));
    const int extra = 6 + int(g.RandomBelow(10));
    while (int(cards.size()) < 4 + extra) {
        const TCard c = makeCard(1 + int(g.RandomBelow(12)), 1 + int(g.RandomBelow(4)));
        if (std::find(cards.begin(), cards.end(), c) == cards.end())
            cards.push_back(c);
    }
    for (size_t i = cards.size(); i > 1; --i)
        std::swap(cards[i - 1], cards[g.RandomBelow(uint32_t(i))]);
    Piles piles;
    const size_t stock = g.RandomBelow(uint32_t(cards.size() / 2));
    for (size_t i = 0; i < cards.size(); ++i)
        piles[i < stock ? size_t(StockPile) : g.RandomBelow(4)].add(cards[i]);
    for (int rank = 0; rank < RankCount; ++rank)
        for (int suit = 1; suit <= SuitCount; ++suit)
            if (std::find(cards.begin(), cards.end(), makeCard(rank, suit)) == cards.end())
                piles[DiscardPile].add(makeCard(rank, suit));
    return piles;
}

bool wonWithoutCuts(const Piles& piles)
{
    const auto start = solver_detail::startFrom(piles);
    return solver_detail::search(*start, {}, solver_detail::Rules::withoutCuts()).won;
}

// As a long search plays: the high cards' game from the Eight almost at once.
bool wonWithHighCardsLowered(const Piles& piles)
{
    solver_detail::Rules rules;
    rules.lowerHighCardsAfter = 1;
    return solver_detail::search(*solver_detail::startFrom(piles), {}, rules).won;
}

TEST(Solver, AgreesWithThePlainSearchAndWithoutItsCuts)
{
    Generator g;
    g.GeneratorSeed = 1234;
    int won = 0;
    for (int i = 0; i < 300; ++i) {
        const Piles piles = randomPosition(g);
        const SolveResult fast = solvePosition(piles);
        const SolveResult plain = solvePlain(piles);
        ASSERT_EQ(fast.verdict, plain.verdict) << positionText(piles);
        ASSERT_EQ(fast.verdict == SolveVerdict::Won, wonWithoutCuts(piles)) << positionText(piles);
        ASSERT_EQ(fast.verdict == SolveVerdict::Won, wonWithHighCardsLowered(piles)) << positionText(piles);
        if (fast.verdict == SolveVerdict::Won) {
            ++won;
            ASSERT_TRUE(lineWins(piles, fast.line)) << positionText(piles) << ": " << moveKeys(fast.line);
        }
    }
    EXPECT_GT(won, 50);
    EXPECT_LT(won, 250);
}

// Every position one legal move away.
std::vector<Piles> oneMoveOff(const Piles& piles)
{
    std::vector<Piles> positions;
    for (int k = 0; k < 9; ++k) {
        Piles aside = piles;
        const SolverMove move{k < 4 ? SolverMove::Discard : k < 8 ? SolverMove::MoveToEmpty : SolverMove::Deal,
                              uint8_t(k % 4)};
        if (applySolverMove(aside, move))
            positions.push_back(aside);
    }
    return positions;
}

// The high cards' game may only ever prove lost what is lost: along the
// winning lines of won deals it never does, and it does see a king that
// nothing can free.
TEST(Solver, HighCardsGameNeverProvesAWinnablePositionLost)
{
    using solver_detail::HighCardsBound;
    using solver_detail::Rules;
    int asked = 0;
    for (int32_t number : {1, 2, 3, 4, 10, 11, 13, 15, 17, 18, 19, 21, 24, 25, 28, 29, 30, 32, 33, 36, 37, 39, 40}) {
        Piles piles = dealt(number);
        const SolveResult r = solvePosition(piles);
        ASSERT_EQ(r.verdict, SolveVerdict::Won) << number;
        // One bound is also kept along the line, as a search keeps it, and
        // asked about every position one move off the line too: what it
        // keeps from those questions must never prove the line lost.
        // Both games the search asks: from the Nine, and from the Eight.
        const int from = number % 2 ? Rules::HighCardsFrom : Rules::HighCardsFrom - 1;
        const auto first = solver_detail::startFrom(piles);
        ASSERT_TRUE(first);
        HighCardsBound kept(first->deck, from);
        for (const SolverMove& m : r.line) {
            for (const Piles& aside : oneMoveOff(piles))
                kept.provesLost(solver_detail::startFrom(aside)->node);
            ASSERT_TRUE(applySolverMove(piles, m));
            const auto start = solver_detail::startFrom(piles);
            ASSERT_TRUE(start);
            HighCardsBound bound(start->deck, from);
            ASSERT_FALSE(bound.provesLost(start->node)) << number << " from " << from << ": " << positionText(piles);
            ASSERT_FALSE(kept.provesLost(start->node)) << number << " from " << from << ", kept: " << positionText(piles);
            ++asked;
        }
    }
    EXPECT_GT(asked, 1000);

    const auto stuck = solver_detail::startFrom(withRestDiscarded("A: AS KS | B: AH | C: AC | D: AD"));
    ASSERT_TRUE(stuck);
    HighCardsBound bound(stuck->deck, Rules::HighCardsFrom);
    EXPECT_TRUE(bound.provesLost(stuck->node));
}

// The fast search's own moves give exactly what the game's moves give.
TEST(Solver, ItsMovesAreTheGamesMoves)
{
    Generator g;
    g.GeneratorSeed = 99;
    int moved = 0;
    for (int i = 0; i < 200; ++i) {
        const Piles piles = randomPosition(g);
        const auto start = solver_detail::startFrom(piles);
        ASSERT_TRUE(start);
        for (int m = 0; m < 9; ++m) {
            Piles byGame = piles;
            solver_detail::Node node = start->node;
            const int p = m % 4;
            const bool gameMoved = m < 4 ? DiscardFromPile(byGame, p) : m < 8 ? MoveToEmptyPile(byGame, p)
                                                                              : DealFromStock(byGame) > 0;
            const bool nodeMoved = m < 4 ? solver_detail::discardTop(node, p) : m < 8 ? solver_detail::moveToEmpty(node, p)
                                                                                      : solver_detail::deal(start->deck, node);
            ASSERT_EQ(nodeMoved, gameMoved) << positionText(piles) << " move " << m;
            const Piles back = solver_detail::pilesOf(start->deck, node);
            for (int q = PileA; q <= StockPile; ++q)
                ASSERT_EQ(positionText({back[size_t(q)]}), positionText({byGame[size_t(q)]}))
                    << positionText(piles) << " move " << m;
            ASSERT_EQ(node.discards, byGame[DiscardPile].count());
            // The search's key is kept up move by move; it must match the one read afresh.
            ASSERT_EQ(node.upper, solver_detail::startFrom(back)->node.upper) << positionText(piles) << " move " << m;
            moved += gameMoved;
        }
    }
    EXPECT_GT(moved, 300);
}

// With no pile able to empty, a card that owes a discard stays until it
// might pay: here the King of spades owes one, and the Ace of spades would
// otherwise clear pile A.
TEST(Solver, AnOwedCardThatCanNeverPayKeepsItsPile)
{
    const struct {
        const char* position;
        bool lost;
    } cases[] = {
        {"A: 2S KS | B: AS | C: AH 8H | D: AC 5C", true},      // its only lower spade lies under it
        {"A: 2S KS | B: AS | C: AH 8H 3S | D: AC 5C", false},  // the Three could stay on C for it
        {"A: 2S KS | B: AS | C: AH 3S 8C | D: 5C AC", false},  // the Three comes up on C
    };
    for (const auto& c : cases) {
        auto start = solver_detail::startFrom(withRestDiscarded(c.position));
        ASSERT_TRUE(start);
        EXPECT_FALSE(solver_detail::lostWithoutMoves(start->deck, start->node)) << c.position;
        start->node.owed |= uint64_t(1) << solver_detail::cardId(makeCard(12, 4));
        EXPECT_EQ(solver_detail::lostWithoutMoves(start->deck, start->node), c.lost) << c.position;
    }
}

// With the stock empty, the no-moves test plays on past an empty pile with
// the cards that matter, and never calls lost a game that keeps a card the
// test let go.
TEST(Solver, NoMovesTestPlaysOnPastAnEmptyPileOnceTheStockIsEmpty)
{
    const struct {
        const char* position;
        bool lost;
    } cases[] = {
        // the Five and the Ace of hearts both stand on the Ace of clubs, and the
        // one empty pile takes only one of them
        {"A: 7S | B: AC AH 5C | C: AS 3C | D: AD", true},
        {"A: 7S | B: AH AC 5C | C: AS 3C | D: AD", false},  // the Five hops, the Ace takes it
        // the test lets the Seven of clubs go before the last deal; a game that
        // keeps it takes the Six of clubs with it
        {"A: QH QC | B: AD 7C | C: JH AS | D: AC | stock: AH 6C KS JS", false},
    };
    for (const auto& c : cases) {
        const Piles piles = withRestDiscarded(c.position);
        auto start = solver_detail::startFrom(piles);
        ASSERT_TRUE(start);
        EXPECT_EQ(solver_detail::lostWithoutMoves(start->deck, start->node), c.lost) << c.position;
        EXPECT_EQ(solvePlain(piles).verdict, c.lost ? SolveVerdict::Lost : SolveVerdict::Won) << c.position;
        EXPECT_EQ(solvePosition(piles).verdict, c.lost ? SolveVerdict::Lost : SolveVerdict::Won) << c.position;
        // Knowing only the top cards, it cannot tell what an emptied pile holds.
        EXPECT_FALSE(solver_detail::lostWithoutMoves(start->deck, start->node, false)) << c.position;
    }
}

// Right after a full deal of four suits nothing can move, so the next deal
// falls onto those four cards; when the game is lost from them alone, it is
// lost from the start.
TEST(Solver, ADealOfFourSuitsThatLeadsNowhereStrandsTheGame)
{
    const struct {
        const char* position;
        bool strands;
    } cases[] = {
        {"A: AC | B: AD | C: AH | D: AS | stock: 2C 3D 4H 5S", true},  // the last deal
        {"A: AC | B: AD | C: AH | D: AS | stock: 2C 3D 4H 5H", false},
        // four suits before the last deal, whose Four of diamonds bares only the Jack
        {"A: AC | B: AD | C: AH | D: AS | stock: 5D 4D 3H 2S TC JD QH KS", true},
        // here the Six of diamonds takes the Five and then the Two below, baring what
        // lies under the deal of four suits, which this test does not know
        {"A: AC | B: AD | C: AH | D: AS | stock: 6D 5D 4H 3S TC 2D QH 9S", false},
        {"A: 9C | B: AD | C: AH | D: AS | stock: 2C 3D 4H 5S 6S", false},  // the Two comes alone
        {"stock: AS AH AD AC", false},
    };
    for (const auto& c : cases) {
        auto start = solver_detail::startFrom(withRestDiscarded(c.position));
        ASSERT_TRUE(start);
        EXPECT_EQ(solver_detail::aDealStrandsTheGame(start->deck, start->node.stock), c.strands) << c.position;
    }
}

// A position's key without one of its cards, derived from its own key, is the
// key of that smaller position read afresh.
TEST(Solver, KeyWithoutACardIsTheKeyOfThePositionWithoutIt)
{
    using solver_detail::keyOf;
    using solver_detail::Node;
    Generator g;
    g.GeneratorSeed = 7;
    int compared = 0;
    for (int i = 0; i < 200; ++i) {
        const auto start = solver_detail::startFrom(randomPosition(g));
        ASSERT_TRUE(start);
        const Node& n = start->node;
        if (!n.stock)
            continue;
        for (int p = 0; p < 4; ++p)
            for (int at = 0; at < n.len[p]; ++at) {
                Node without;
                without.stock = n.stock;
                for (int q = 0; q < 4; ++q)
                    for (int j = 0; j < n.len[q]; ++j)
                        if (q != p || j != at)
                            without.push(q, n.card[q][j]);
                ASSERT_EQ(solver_detail::keyWithout(n, keyOf(n, true), p, at), keyOf(without, true))
                    << "pile " << p << " card " << at;
                ++compared;
            }
    }
    EXPECT_GT(compared, 500);
}

// A table grown to 2 MiB or more comes in blocks of whole large pages, each
// shown to the advice the program sets.
TEST(Solver, LargeTableBlocksAreShownToTheAdviceInWholeLargePages)
{
    static std::vector<std::pair<void*, size_t>> advised;
    advised.clear();
    adviseLargeBlocksWith([](void* block, size_t bytes) { advised.emplace_back(block, bytes); });
    // Whatever size earlier searches left the thread's table at (at most
    // 1M slots once they end), it grows past it before 1M keys.
    solver_detail::VisitedTable& table = solver_detail::VisitedTable::forNewSearch();
    uint64_t keys = 0;
    for (; advised.empty() && keys < (uint64_t(1) << 20); ++keys)
        ASSERT_TRUE(table.insert({keys, keys % 7}));
    EXPECT_FALSE(table.insert({keys - 1, (keys - 1) % 7}));
    adviseLargeBlocksWith(nullptr);
    table.finishSearch();
    ASSERT_FALSE(advised.empty());
    constexpr size_t LargePage = size_t(2) << 20;
    for (const auto& [block, bytes] : advised) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % LargePage, 0u);
        EXPECT_GE(bytes, LargePage);
        EXPECT_EQ(bytes % LargePage, 0u);
    }
}

// A table large enough to filter its questions still finds what it holds,
// those put in before the filter started too, and nothing of an earlier
// search, in the search that grew it and in the next, which starts large.
// The filter alone says "no" to most keys it was never given.
TEST(Solver, AFilteredTableFindsItsKeysAndNoStaleOnes)
{
    auto key = [](uint64_t i) {  // a card set, a stock and four bottom cards, as mixed as a search's
        uint64_t h = (i + 1) * 0x9E3779B97F4A7C15ull;
        h = (h ^ h >> 31) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        return solver_detail::Key{(h & ((uint64_t(1) << 52) - 1)) | (i % 48) << 52, (h >> 40) & 0xFFFFFF};
    };
    auto missed = [&](solver_detail::VisitedTable& table, uint64_t from, uint64_t count) {
        uint64_t misses = 0;
        for (uint64_t i = from; i < from + count; ++i)
            misses += !table.contains(key(i));
        return misses;
    };
    auto fill = [&](solver_detail::VisitedTable& table, uint64_t from, uint64_t count) {
        for (uint64_t i = from; i < from + count; ++i)
            table.insert(key(i));
    };
    std::jthread fresh([&] {  // its tables start small
        // 300,000 keys grow it to 1M slots; full buckets give up some on
        // the way, but hardly any of those put in after the last growth.
        solver_detail::VisitedTable& table = solver_detail::VisitedTable::forNewSearch();
        fill(table, 0, 300000);
        EXPECT_LT(missed(table, 250000, 50000), 500u);

        // The next search starts with the table at that size: its filter
        // starts at 65,536 keys and must know the keys before it.
        solver_detail::VisitedTable& next = solver_detail::VisitedTable::forNewSearch();
        EXPECT_EQ(missed(next, 0, 300000), 300000u);
        fill(next, 300000, 80000);
        EXPECT_LT(missed(next, 300000, 80000), 10u);
        EXPECT_EQ(missed(next, 0, 300000), 300000u);
        next.finishSearch();
    });

    solver_detail::KeyFilter filter;
    filter.reset(size_t(1) << 18);
    for (uint64_t i = 0; i < 150000; ++i)
        filter.add(key(i));
    int maybes = 0;
    for (uint64_t i = 0; i < 150000; ++i) {
        ASSERT_TRUE(filter.mayContain(key(i)));
        maybes += filter.mayContain(key(i + 150000));
    }
    EXPECT_LT(maybes, 150000 / 10);
}

TEST(Solver, StopsWhenAskedAndSaysSo)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(solvePosition(dealt(5), stop.get_token()).verdict, SolveVerdict::Cancelled);
    EXPECT_EQ(solvePlain(dealt(5), stop.get_token()).verdict, SolveVerdict::Cancelled);

    std::stop_source later;
    std::jthread asker([&later] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        later.request_stop();
    });
    EXPECT_EQ(solvePosition(dealt(5), later.get_token()).verdict, SolveVerdict::Cancelled);
}

// Several threads that share what they prove lost, from their first
// positions on, reach the verdict one thread reaches, and a line that wins.
bool threadsWin(const Piles& piles, unsigned threads)
{
    const auto start = solver_detail::startFrom(piles);
    const solver_detail::Outcome out = solver_detail::searchInParallel(*start, {}, threads, {}, 1);
    EXPECT_FALSE(out.cancelled);
    if (!out.won)
        return false;
    solver_detail::Node node = start->node;
    for (const solver_detail::Step& step : out.steps)
        EXPECT_TRUE(solver_detail::applyStep(start->deck, node, step)) << positionText(piles);
    EXPECT_GE(node.discards, start->deck.target) << positionText(piles);
    return true;
}

TEST(Solver, ThreadsReachTheVerdictOfOne)
{
    Generator g;
    g.GeneratorSeed = 4321;
    for (int i = 0; i < 150; ++i) {
        const Piles piles = randomPosition(g);
        const bool won = solvePosition(piles).verdict == SolveVerdict::Won;
        ASSERT_EQ(threadsWin(piles, 2 + i % 3), won) << positionText(piles);
    }
    for (int32_t number : {1, 2, 3, 9, 31, 49, 58})
        ASSERT_EQ(threadsWin(dealt(number), 3), solvePosition(dealt(number)).verdict == SolveVerdict::Won)
            << number;
}

// What a search keeps in a table it shares is lost whatever the search's own
// end: searches along the winning lines of won deals, and one move off them,
// that all keep to one table never find a position on the line lost.
TEST(Solver, ASharedTableKeepsOnlyLostPositions)
{
    for (int32_t number : {1, 2, 3, 4, 10, 11, 13, 15}) {
        Piles piles = dealt(number);
        const SolveResult r = solvePosition(piles);
        ASSERT_EQ(r.verdict, SolveVerdict::Won) << number;
        solver_detail::SharedLostTable table(size_t(1) << 16, size_t(64) << 20, 1);
        solver_detail::Rules rules;
        rules.highCardsFrom = 0;  // its own table
        for (const SolverMove& m : r.line) {
            for (const Piles& aside : oneMoveOff(piles))
                solver_detail::search(*solver_detail::startFrom(aside), rules, table);
            ASSERT_TRUE(applySolverMove(piles, m));
            ASSERT_TRUE(solver_detail::search(*solver_detail::startFrom(piles), rules, table).won)
                << number << ": " << positionText(piles);
        }
    }
}

// A search told which positions can be won ends won at the first it reaches,
// with the line that leads there: the high cards' questions stop so at the
// positions along the lines that won earlier questions.
TEST(Solver, SearchEndsWonWhereToldAPositionCanBeWon)
{
    using namespace solver_detail;
    const auto start = startFrom(withRestDiscarded("A: 5S | B: AD | C: AH | D: AC | stock: AS"));
    ASSERT_TRUE(start);
    Rules rules;
    rules.bounds = false;  // which see this one lost from the start
    WinnableSet winnable;
    EXPECT_FALSE(search(*start, {}, rules, nullptr, &winnable).won);
    Node dealtOnce = start->node;
    ASSERT_TRUE(deal(start->deck, dealtOnce));
    winnable.insert(keyOf(dealtOnce, rules.emptyStock));
    const Outcome o = search(*start, {}, rules, nullptr, &winnable);
    ASSERT_TRUE(o.won);
    ASSERT_EQ(o.steps.size(), 1u);
    EXPECT_EQ(o.steps[0].kind, Step::Deal);
}

TEST(Solver, ThreadsStopWhenAsked)
{
    // A lost deal that takes one thread here some two seconds.
    const auto start = solver_detail::startFrom(dealt(973230631));
    std::stop_source later;
    std::jthread asker([&later] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        later.request_stop();
    });
    EXPECT_TRUE(solver_detail::searchInParallel(*start, later.get_token(), 3, {}, 1).cancelled);
}

// Threads that insert and look up while the table grows under them, and
// leave it one after another: no key is ever found that was not put in
// (no half-written key is read), and those put in stay, but for the tenth
// or so that full buckets give up as the table fills before each growth.
TEST(Solver, SharedTableGrowsUnderThreadsAndMixesNoKeys)
{
    constexpr unsigned Threads = 4;
    constexpr uint64_t PerThread = 100000;
    solver_detail::SharedLostTable table(4096, size_t(32) << 20, Threads);
    std::atomic<int> strays{0};
    std::atomic<uint64_t> kept{0};
    auto keyOf = [](unsigned t, uint64_t i, bool put) {
        // a: bit 0 tells keys put in from keys never put in; stock in bits 52-57
        return solver_detail::Key{(i << 1 | (put ? 0 : 1)) | uint64_t(i % 48) << 52, t};
    };
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < Threads; ++t)
            workers.emplace_back([&, t] {
                const uint64_t count = PerThread * (t + 1) / Threads;  // they leave one by one
                for (uint64_t i = 0; i < count; ++i) {
                    table.checkIn();
                    table.insert(keyOf(t, i, true));
                    table.checkIn();
                    if (table.contains(keyOf(t ^ 1, i, false)))
                        ++strays;
                }
                for (uint64_t i = 0; i < count; ++i) {
                    table.checkIn();
                    kept += table.contains(keyOf(t, i, true));
                }
                table.leave();
            });
    }
    EXPECT_EQ(strays, 0);
    // A table stuck at its first size would keep a few thousand.
    EXPECT_GT(kept, PerThread * (1 + 2 + 3 + 4) / Threads * 8 / 10);
}

TEST(Solver, KeysForEveryKindOfMove)
{
    const std::vector<SolverMove> line = {{SolverMove::Discard, 0}, {SolverMove::Discard, 3},
                                          {SolverMove::MoveToEmpty, 1}, {SolverMove::Deal, 0},
                                          {SolverMove::MoveToEmpty, 2}};
    EXPECT_EQ(moveKeys(line), "adB_C");
    std::vector<SolverMove> read;
    ASSERT_TRUE(movesFromKeys("adB_C", read));
    EXPECT_EQ(read, line);
    EXPECT_FALSE(movesFromKeys("ae", read));
    EXPECT_FALSE(movesFromKeys("a b", read));
}

}  // namespace
}  // namespace acesup
