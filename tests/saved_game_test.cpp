/*
 * Checks the saved-game format byte by byte, in both directions, together with the 80-bit number
 * that stores the playing time. Expected files are spelled out by hand for the writer, while the
 * reader gets files built by encodeSavedGame and then cut short or patched at known offsets. Those
 * damaged files come from generator functions whose results feed parameterized tests, so each
 * fault runs as a test with its own name. A rejected file must report the kind of its fault and
 * the matching player message; an accepted one must give back number, piles and time.
 */
#include "core/store/saved_game.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "core/game/elapsed_time.h"
#include "core/game/moves.h"
#include "core/game/round.h"
#include "core/store/extended80.h"
#include "tests/support/positions.h"

namespace acesup {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes ints so that bytes can be listed as plain literals; the cast keeps the low eight bits of
// each.
Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

// Builds a game without dealing, so a position may hold far fewer than 52 cards and the resulting
// file stays short enough to count offsets by hand.
Game gameAt(const char* position, int32_t number)
{
    Game game;
    // The parameter hides the function of the same name, hence the qualified call.
    game.piles = acesup::position(position);
    game.GameNumber = number;
    return game;
}

// Goes through addTick rather than a constant, so the tests use the very value that a clock
// starting at zero holds after one tick.
long double oneTick()
{
    long double elapsed = 0;
    addTick(elapsed);
    return elapsed;
}

// --- the 80-bit time ---

TEST(Extended80, EncodesThePinnedValues)
{
    EXPECT_EQ(encodeExtended80(oneTick()), Extended80({0x00, 0x48, 0x89, 0x72, 0x06, 0x45, 0x2E, 0xC2, 0xEE, 0x3F}));
    // Bytes run from least to most significant. For -1 the significand is just its leading bit,
    // 0x80 in byte 7, and the last two bytes hold 0xBFFF: the sign bit over the biased exponent
    // 0x3FFF.
    EXPECT_EQ(encodeExtended80(-1.0L), Extended80({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}));
    EXPECT_EQ(encodeExtended80(0.0L), Extended80{});
    // The two zeros compare equal as numbers, so only the bytes can show that the sign survived.
    EXPECT_EQ(encodeExtended80(-0.0L), Extended80({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(encodeExtended80(std::numeric_limits<long double>::infinity()),
              Extended80({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}));
    // NaN is unequal even to itself, so the round trip is judged with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(decodeExtended80(encodeExtended80(std::numeric_limits<long double>::quiet_NaN()))));
}

TEST(Extended80, RoundTripsAndMatchesTheX87Layout)
{
    const long double values[] = {
        oneTick(), 1.0L, -1.0L, 3.0L / 7.0L, 0.5L, 1e300L, -1e-300L, 12345.678L,
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min() / 3,
        -std::numeric_limits<long double>::infinity(),
    };
    for (long double v : values) {
        const Extended80 bytes = encodeExtended80(v);
        // A 64-bit significand marks the x87 format. Outside a template both branches are still
        // compiled, so each must stay valid on every platform.
        if constexpr (std::numeric_limits<long double>::digits == 64) {
            // Here long double is the x87 format itself: the bytes must be its own.
            Extended80 raw{};
            // Copies ten bytes, not sizeof(long double), which is usually larger because of
            // padding with no defined content.
            std::memcpy(raw.data(), &v, raw.size());
            EXPECT_EQ(bytes, raw) << double(v);
            EXPECT_EQ(decodeExtended80(bytes), v) << double(v);
        } else {
            // Other long double formats have a different precision, so both sides are narrowed to
            // double before they are compared.
            EXPECT_EQ(double(decodeExtended80(bytes)), double(v));
        }
    }
}

TEST(Extended80, DecodesEveryPattern)
{
    // The significand's leading bit is stored explicitly in this format, which makes contradictory
    // patterns possible: a nonzero exponent with that bit clear must decode as NaN. A normal case:
    // 0xC0 in byte 7 is 1.5 and exponent 0x4000 is a factor of 2, giving 3.
    struct {
        Extended80 bytes;
        const char* expect;  // "nan", or the value as text
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}, "nan"},           // quiet NaN
        {{1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}, "nan"},           // signalling NaN
        {{0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}, "nan"},           // pseudo-infinity
        {{0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}, "nan"},           // unnormal
        {{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}, "inf"},
        {{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, "1"},
        {{0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}, "3"},
        {{0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80}, "-0"},
    };
    for (const auto& c : cases) {
        const long double v = decodeExtended80(c.bytes);
        std::ostringstream text;
        text << double(v);
        // NaN is tested first because its printed form may vary, for instance with its sign.
        EXPECT_EQ(std::isnan(v) ? "nan" : text.str(), c.expect);
    }
    // Denormals, including a pseudo-denormal with its leading bit set.
    const Extended80 smallest{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Exponent 0 has the same scale as exponent 1, so the set leading bit is worth 2^-16382. The
    // lowest bit lies 63 places further down, which gives the -16445 above.
    const Extended80 pseudo{0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
    EXPECT_EQ(decodeExtended80(smallest), std::ldexp(1.0L, -16445));
    EXPECT_EQ(decodeExtended80(pseudo), std::ldexp(1.0L, -16382));
}

// --- writing ---

TEST(EncodeSavedGame, GameOneRightAfterTheDeal)
{
    // The order game 1 draws its cards in: the first 48 stay in the stock,
    // bottom first; the last four go to D, C, B, A.
    const char* drawn =
        "QC 4C 5H 5C 2D AD AS QD JD TD TS 3D 7D JC 7S JS 2C 7C 8C JH 8H 9C KH TC 3H 8S 9S 4H 3S 8D "
        "4D TH AC 5D 5S 9D QH 6H 2H 7H KC 4S AH 6S KD 6D KS 3C";
    // The six letters and a zero byte, then the game number as four bytes, lowest first.
    Bytes expected = {'A', 'C', 'E', 'S', 'U', 'P', 0, 1, 0, 0, 0};
    // Each pile is a count followed by rank and suit per card. Ranks start at 0 for the ace, so 9H
    // is 8, 3; suits run from 1 to 4 as clubs, diamonds, hearts, spades. The closing 48 is the
    // stock's count, and its cards follow from the text above.
    expected.insert(expected.end(), {1, 8, 3, 1, 11, 4, 1, 1, 4, 1, 5, 1, 48});  // A 9H, B QS, C 2S, D 6C
    std::istringstream cards(drawn);
    for (std::string word; cards >> word;) {
        TCard card;
        // Stops the test at a word that doesn't parse, before a meaningless card gets into the
        // expected bytes.
        ASSERT_TRUE(parseCardText(word, card)) << word;
        expected.insert(expected.end(), {card.Rank, card.Suit});
    }
    expected.push_back(0);                    // discard pile
    expected.insert(expected.end(), 10, 0);   // no time yet

    Game game;
    StartGame(game, 1);
    const Bytes file = encodeSavedGame(game, 0);
    // 7 bytes of magic, 4 of number, 6 counts, 52 cards of 2 bytes and 10 of time make 131. With
    // the whole deck out, the size is the same however the cards are spread.
    EXPECT_EQ(file.size(), 131u);
    EXPECT_EQ(file, expected);
}

TEST(EncodeSavedGame, NumberPileAndTimeFields)
{
    Game game;
    StartGame(game, -5);
    const Bytes dealt = encodeSavedGame(game, oneTick());
    // -5 is 0xFFFFFFFB in two's complement, stored lowest byte first.
    EXPECT_EQ(Bytes(dealt.begin(), dealt.begin() + 11), bytesOf({0x41, 0x43, 0x45, 0x53, 0x55, 0x50, 0x00, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(dealt.end() - 10, dealt.end()), bytesOf({0x00, 0x48, 0x89, 0x72, 0x06, 0x45, 0x2E, 0xC2, 0xEE, 0x3F}));

    const Bytes small = encodeSavedGame(gameAt("A: AC 9H", 0), 0);
    // Without the 11 bytes in front and the 10 of time, the piles remain: two cards in A, then a
    // lone zero count for each of the five empty piles.
    EXPECT_EQ(Bytes(small.begin() + 11, small.end() - 10), bytesOf({2, 0, 1, 8, 3, 0, 0, 0, 0, 0}));
}

// --- reading ---

// Saved, then loaded into a round playing another game: the number, the
// piles and the time come back.
TEST(DecodeSavedGame, RoundTripsAPositionInPlay)
{
    Game saved;
    StartGame(saved, 1);
    // The deal already uses all 52 cards, so this card and the next are duplicates and the file
    // holds 54. The reader has to accept that: it limits counts, ranks and suits but doesn't
    // demand a proper deck.
    saved.piles[PileA].add(makeCard(0, 2));
    saved.piles[DiscardPile].add(makeCard(4, 3));
    long double savedTime = 0;
    for (int i = 0; i < 300; ++i)
        addTick(savedTime);

    Round round;
    // Another game and another time come first, so anything that load fails to replace shows up
    // below.
    round.deal(99);
    round.setElapsed(7);
    const auto decoded = decodeSavedGame(encodeSavedGame(saved, savedTime));
    ASSERT_TRUE(decoded) << decoded.error().message();
    round.load(decoded->GameNumber, decoded->piles, decoded->elapsed);
    EXPECT_EQ(round.number(), 1);
    EXPECT_EQ(positionText(round.piles()), positionText(saved.piles));
    // Exact equality is intended: the sum of 300 ticks carries its own rounding, and the file must
    // keep it to the last bit.
    EXPECT_EQ(round.elapsed(), savedTime);
}

// The file the faults are cut from: ten cards in all, time 0.125 days.
// Offsets: 7 number, 11 A, 14 B, 19 C (cards at 20, 22, 24), 26 D,
// 29 stock (cards at 30, 32), 34 discard, 37 the time.
const char* const SourcePosition = "A: 2C | B: 3D 4D | C: 5H 6H 7H | D: 8S | stock: 9S TS | discard: KC";

// The whole file is 47 bytes long. 0.125 is exact in binary, so the loaded time can be compared
// with ==.
Bytes sourceFile()
{
    return encodeSavedGame(gameAt(SourcePosition, -5), 0.125L);
}

// Sizes below 47 shorten the file; a larger one would pad it with zeros instead.
Bytes cut(size_t size)
{
    Bytes b = sourceFile();
    b.resize(size);
    return b;
}

// Overwrites in place and keeps the length. Nothing checks the offset, so it and the values after
// it must fit in the 47 bytes.
Bytes patched(size_t offset, std::initializer_list<int> values)
{
    Bytes b = sourceFile();
    for (int v : values)
        b[offset++] = uint8_t(v);
    return b;
}

// Replaces the last ten bytes directly, so a time that no game could reach still gets into the
// file.
Bytes withTime(long double time)
{
    const Extended80 t = encodeExtended80(time);
    Bytes b = sourceFile();
    std::copy(t.begin(), t.end(), b.end() - 10);
    return b;
}

// The fault a file has; none when it loads.
using Fault = std::optional<SavedGameError::Fault>;
constexpr Fault Loads = std::nullopt;

struct LoadCase {
    std::string name;
    Bytes file;
    Fault outcome;
    long double elapsed;  // the loaded time, when the file loads

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<LoadCase> loadCases()
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    std::vector<LoadCase> cases;
    // Even size 6, with all the letters present, fails as bad magic, since the zero byte after
    // them is part of it.
    for (size_t size = 0; size <= 6; ++size)
        cases.push_back({"Only" + std::to_string(size) + "Bytes", cut(size), SavedGameError::BadMagic, 0});
    Bytes lowerCase = sourceFile();
    std::copy_n("acesup", 6, lowerCase.begin());
    Bytes extra = sourceFile();
    extra.insert(extra.end(), {1, 2, 3, 0xFF});
    // Offsets follow the map above sourceFile: 23 is the suit of the second card in C, and a cut
    // at 33 leaves the last stock card with a rank but no suit. A file that ends inside the game
    // number counts as bad piles, not bad magic.
    cases.insert(cases.end(), {
        {"MagicWithoutZeroByte", patched(6, {'X'}), SavedGameError::BadMagic, 0},
        {"LowerCaseMagic", lowerCase, SavedGameError::BadMagic, 0},
        {"EndsAfterGameNumber", cut(11), SavedGameError::BadPiles, 0},
        {"EndsInsideGameNumber", cut(9), SavedGameError::BadPiles, 0},
        {"CountAbove52InB", patched(14, {53}), SavedGameError::BadPiles, 0},
        {"Suit5InC", patched(23, {5}), SavedGameError::BadPiles, 0},
        {"Suit0InC", patched(21, {0}), SavedGameError::BadPiles, 0},
        {"Rank13InD", patched(27, {13}), SavedGameError::BadPiles, 0},
        {"CardCutShortInStock", cut(33), SavedGameError::BadPiles, 0},
        {"EndsBeforeDiscardCount", cut(34), SavedGameError::BadPiles, 0},
        {"TimeMinusOne", withTime(-1.0L), SavedGameError::BadTime, 0},
        {"TimeMissing", cut(37), SavedGameError::BadTime, 0},
        {"TimeCutShort", cut(46), SavedGameError::BadTime, 0},
        {"TimeNotANumber", withTime(nan), SavedGameError::BadTime, 0},
        {"TimeInfinite", withTime(std::numeric_limits<long double>::infinity()), SavedGameError::BadTime, 0},
        {"TimeMinusZero", withTime(-0.0L), Loads, 0.0L},
        {"ExtraBytesAfterTime", extra, Loads, 0.125L},
        {"TenCardsInAll", sourceFile(), Loads, 0.125L},
    });
    return cases;
}

// Bad piles and a bad time share one player message, so the message alone can't tell them apart.
// The file name really is spelled differently in the two texts.
void expectMessageFor(const SavedGameError& error)
{
    EXPECT_STREQ(error.playerMessage(), error.fault == SavedGameError::BadMagic
                                            ? "AcesUp.sav isn't a valid saved game"
                                            : "Part of Acesup.sav isn't correct");
}

class DecodeSavedGameTest : public testing::TestWithParam<LoadCase> {};

// A good file gives its number, its piles and its time; a bad one gives its
// fault and nothing else, so that the game in play stays as it was.
TEST_P(DecodeSavedGameTest, GivesAWholeGoodFileOrItsFault)
{
    const LoadCase& c = GetParam();
    const auto decoded = decodeSavedGame(c.file);
    // Being equal to Loads means having no fault. The assertion must come first, since the code
    // below dereferences the outcome whenever decoding failed.
    ASSERT_EQ(decoded.ok(), c.outcome == Loads);
    if (!decoded) {
        EXPECT_EQ(decoded.error().fault, *c.outcome);
        EXPECT_FALSE(decoded.error().message().empty());
        expectMessageFor(decoded.error());
        return;
    }
    EXPECT_EQ(decoded->GameNumber, -5);
    EXPECT_EQ(positionText(decoded->piles), SourcePosition);
    // Minus zero equals zero here, so the TimeMinusZero case passes with either sign.
    EXPECT_EQ(decoded->elapsed, c.elapsed);
}

// The generator turns case names into test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, DecodeSavedGameTest, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// A real save of a game in play, every pile holding cards: cut at every
// length, and with a bad count, suit or rank at each pile or a bad time.
// Whatever the fault, the file gives no part of a game, and the error names
// the place.
struct DamagedSave {
    std::string name;
    Bytes file;
    SavedGameError::Fault outcome;
    std::string where;  // a part of the error

    friend void PrintTo(const DamagedSave& c, std::ostream* os) { *os << c.name; }
};

std::vector<DamagedSave> damagedSaves()
{
    Game played;
    StartGame(played, 1);
    DealFromStock(played.piles);
    // The top card is copied to the discard pile before removeTop drops it; the other way round, a
    // different card would be added. The total stays at 52, hence the 131 bytes checked below.
    played.pile(DiscardPile).add(played.pile(PileA).top());
    played.pile(PileA).removeTop();
    const Bytes save = encodeSavedGame(played, 0.5L);
    EXPECT_EQ(save.size(), 131u);

    std::vector<DamagedSave> out;
    // Stops one byte short of the whole file, which would load. The piles end at 121, ten bytes
    // before the end, so a cut at 120 is still a pile fault and one at 121 lacks the time
    // entirely.
    for (size_t size = 0; size < save.size(); ++size) {
        const SavedGameError::Fault outcome = size < 7 ? SavedGameError::BadMagic
                                    : size < 121 ? SavedGameError::BadPiles
                                                 : SavedGameError::BadTime;
        out.push_back({"Cut" + std::to_string(size), Bytes(save.begin(), save.begin() + long(size)), outcome,
                       outcome == SavedGameError::BadMagic ? "ACESUP" : outcome == SavedGameError::BadPiles ? "pile" : "time"});
    }
    // Stands on the count byte of the current pile. Each step passes that byte and two per card,
    // reading the count from the undamaged save.
    size_t at = 11;
    for (int p = 0; p < PileCount; ++p) {
        const std::string name(PileNames[size_t(p)]);
        const std::string pile = "pile " + name;
        // Offset 1 is the bottom card's rank and 2 its suit; twice the count is the last card's
        // suit, for example 4 in a pile of two. An empty pile would break this, since the same
        // offsets would then hit the next pile and the error would name that one.
        const struct {
            const char* what;
            size_t offset;  // from the pile's count byte
            uint8_t value;
        } faults[] = {{"Count53", 0, 53}, {"Count255", 0, 255}, {"Suit0", 2, 0},  {"Suit5", 2, 5},
                      {"Rank13", 1, 13},  {"Rank255", 1, 255},  {"LastSuit5", 2 * size_t(save[at]), 5}};
        for (const auto& f : faults) {
            Bytes b = save;
            b[at + f.offset] = f.value;
            out.push_back({name + f.what, b, SavedGameError::BadPiles, pile});
        }
        at += 1 + 2 * size_t(save[at]);
    }
    EXPECT_EQ(at, 121u);
    // Besides the obvious values, a tiny negative time and the finite but huge 2^63 have to be
    // refused too.
    const long double times[] = {-1.0L, -1e-30L, std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN(), 0x1p63L};
    for (size_t i = 0; i < std::size(times); ++i) {
        Bytes b = save;
        const Extended80 t = encodeExtended80(times[i]);
        std::copy(t.begin(), t.end(), b.begin() + 121);
        out.push_back({"BadTime" + std::to_string(i), b, SavedGameError::BadTime, "offset 121"});
    }
    return out;
}

class DamagedSaveTest : public testing::TestWithParam<DamagedSave> {};

TEST_P(DamagedSaveTest, GivesTheFaultAndItsPlace)
{
    const DamagedSave& c = GetParam();
    const auto decoded = decodeSavedGame(c.file);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().fault, c.outcome);
    // Looks for a fragment only, so the wording may change as long as the message still names the
    // pile or the offset.
    EXPECT_NE(decoded.error().message().find(c.where), std::string::npos) << decoded.error().message();
    expectMessageFor(decoded.error());
}

INSTANTIATE_TEST_SUITE_P(RealSave, DamagedSaveTest, testing::ValuesIn(damagedSaves()),
                         [](const testing::TestParamInfo<DamagedSave>& info) { return info.param.name; });

}  // namespace
}  // namespace acesup
