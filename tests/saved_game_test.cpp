#include "store/saved_game.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "game/elapsed_time.h"
#include "game/position_text.h"
#include "store/extended80.h"

namespace acesup {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

Game gameAt(const char* position, int32_t number)
{
    Game game;
    std::string error;
    EXPECT_TRUE(parsePosition(position, game.piles, &error)) << error;
    game.GameNumber = number;
    return game;
}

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
    EXPECT_EQ(encodeExtended80(-1.0L), Extended80({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}));
    EXPECT_EQ(encodeExtended80(0.0L), Extended80{});
    EXPECT_EQ(encodeExtended80(-0.0L), Extended80({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(encodeExtended80(std::numeric_limits<long double>::infinity()),
              Extended80({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}));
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
        if constexpr (std::numeric_limits<long double>::digits == 64) {
            // Here long double is the x87 format itself: the bytes must be its own.
            Extended80 raw{};
            std::memcpy(raw.data(), &v, raw.size());
            EXPECT_EQ(bytes, raw) << double(v);
            EXPECT_EQ(decodeExtended80(bytes), v) << double(v);
        } else {
            EXPECT_EQ(double(decodeExtended80(bytes)), double(v));
        }
    }
}

TEST(Extended80, DecodesEveryPattern)
{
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
        EXPECT_EQ(std::isnan(v) ? "nan" : text.str(), c.expect);
    }
    // Denormals, including a pseudo-denormal with its leading bit set.
    const Extended80 smallest{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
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
    Bytes expected = {'A', 'C', 'E', 'S', 'U', 'P', 0, 1, 0, 0, 0};
    expected.insert(expected.end(), {1, 8, 3, 1, 11, 4, 1, 1, 4, 1, 5, 1, 48});  // A 9H, B QS, C 2S, D 6C
    std::istringstream cards(drawn);
    for (std::string word; cards >> word;) {
        TCard card;
        ASSERT_TRUE(parseCardText(word, card)) << word;
        expected.insert(expected.end(), {card.Rank, card.Suit});
    }
    expected.push_back(0);                    // discard pile
    expected.insert(expected.end(), 10, 0);   // no time yet

    Game game;
    StartGame(game, 1);
    const Bytes file = encodeSavedGame(game, 0);
    EXPECT_EQ(file.size(), 131u);
    EXPECT_EQ(file, expected);
}

TEST(EncodeSavedGame, NumberPileAndTimeFields)
{
    Game game;
    StartGame(game, -5);
    const Bytes dealt = encodeSavedGame(game, oneTick());
    EXPECT_EQ(Bytes(dealt.begin(), dealt.begin() + 11), bytesOf({0x41, 0x43, 0x45, 0x53, 0x55, 0x50, 0x00, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(dealt.end() - 10, dealt.end()), bytesOf({0x00, 0x48, 0x89, 0x72, 0x06, 0x45, 0x2E, 0xC2, 0xEE, 0x3F}));

    const Bytes small = encodeSavedGame(gameAt("A: AC 9H", 0), 0);
    EXPECT_EQ(Bytes(small.begin() + 11, small.end() - 10), bytesOf({2, 0, 1, 8, 3, 0, 0, 0, 0, 0}));
}

// --- reading ---

TEST(ApplySavedGame, RoundTripsAPositionInPlay)
{
    Game saved;
    StartGame(saved, 1);
    saved.piles[PileA].add(makeCard(0, 2));
    saved.piles[DiscardPile].add(makeCard(4, 3));
    long double savedTime = 0;
    for (int i = 0; i < 300; ++i)
        addTick(savedTime);

    Game game;
    StartGame(game, 99);
    long double elapsed = 7;
    EXPECT_EQ(applySavedGame(encodeSavedGame(saved, savedTime), game, elapsed), LoadOutcome::Loaded);
    EXPECT_EQ(game.GameNumber, 1);
    EXPECT_EQ(positionText(game.piles), positionText(saved.piles));
    EXPECT_EQ(elapsed, savedTime);
}

// The file the faults are cut from: ten cards in all, time 0.125 days.
// Offsets: 7 number, 11 A, 14 B, 19 C (cards at 20, 22, 24), 26 D,
// 29 stock (cards at 30, 32), 34 discard, 37 the time.
const char* const SourcePosition = "A: 2C | B: 3D 4D | C: 5H 6H 7H | D: 8S | stock: 9S TS | discard: KC";
const char* const TargetPosition = "A: KH | B: KD | C: KC | D: KS | stock: 2H 3H 4H 5H | discard: 6H";
constexpr int32_t TargetNumber = 77;
constexpr long double TargetTime = 0.25L;

Bytes sourceFile()
{
    return encodeSavedGame(gameAt(SourcePosition, -5), 0.125L);
}

Bytes cut(size_t size)
{
    Bytes b = sourceFile();
    b.resize(size);
    return b;
}

Bytes patched(size_t offset, std::initializer_list<int> values)
{
    Bytes b = sourceFile();
    for (int v : values)
        b[offset++] = uint8_t(v);
    return b;
}

Bytes withTime(long double time)
{
    const Extended80 t = encodeExtended80(time);
    Bytes b = sourceFile();
    std::copy(t.begin(), t.end(), b.end() - 10);
    return b;
}

struct LoadCase {
    std::string name;
    Bytes file;
    LoadOutcome outcome;
    int32_t number;        // GameNumber afterwards
    std::string position;  // the piles afterwards
    long double elapsed;   // the time afterwards
};

std::vector<LoadCase> loadCases()
{
    const std::string untouched = TargetPosition;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    std::vector<LoadCase> cases;
    for (size_t size = 0; size <= 6; ++size)
        cases.push_back({"Only" + std::to_string(size) + "Bytes", cut(size), LoadOutcome::BadMagic, TargetNumber,
                         untouched, TargetTime});
    Bytes lowerCase = sourceFile();
    std::copy_n("acesup", 6, lowerCase.begin());
    Bytes extra = sourceFile();
    extra.insert(extra.end(), {1, 2, 3, 0xFF});
    cases.insert(cases.end(), {
        {"MagicWithoutZeroByte", patched(6, {'X'}), LoadOutcome::BadMagic, TargetNumber, untouched, TargetTime},
        {"LowerCaseMagic", lowerCase, LoadOutcome::BadMagic, TargetNumber, untouched, TargetTime},
        {"EndsAfterGameNumber", cut(11), LoadOutcome::BadPiles, -5, untouched, TargetTime},
        // The number's bytes are replaced one by one: 4D 00 00 00 becomes FB FF 00 00.
        {"EndsInsideGameNumber", cut(9), LoadOutcome::BadPiles, 0xFFFB, untouched, TargetTime},
        {"CountAbove52InB", patched(14, {53}), LoadOutcome::BadPiles, -5,
         "A: 2C | B: KD | C: KC | D: KS | stock: 2H 3H 4H 5H | discard: 6H", TargetTime},
        {"Suit5InC", patched(23, {5}), LoadOutcome::BadPiles, -5,
         "A: 2C | B: 3D 4D | C: 5H | D: KS | stock: 2H 3H 4H 5H | discard: 6H", TargetTime},
        {"Suit0InC", patched(21, {0}), LoadOutcome::BadPiles, -5,
         "A: 2C | B: 3D 4D | D: KS | stock: 2H 3H 4H 5H | discard: 6H", TargetTime},
        {"Rank13InD", patched(27, {13}), LoadOutcome::BadPiles, -5,
         "A: 2C | B: 3D 4D | C: 5H 6H 7H | stock: 2H 3H 4H 5H | discard: 6H", TargetTime},
        {"CardCutShortInStock", cut(33), LoadOutcome::BadPiles, -5,
         "A: 2C | B: 3D 4D | C: 5H 6H 7H | D: 8S | stock: 9S | discard: 6H", TargetTime},
        {"EndsBeforeDiscardCount", cut(34), LoadOutcome::BadPiles, -5,
         "A: 2C | B: 3D 4D | C: 5H 6H 7H | D: 8S | stock: 9S TS | discard: 6H", TargetTime},
        {"TimeMinusOne", withTime(-1.0L), LoadOutcome::BadTime, -5, SourcePosition, TargetTime},
        {"TimeMissing", cut(37), LoadOutcome::BadTime, -5, SourcePosition, TargetTime},
        {"TimeCutShort", cut(46), LoadOutcome::BadTime, -5, SourcePosition, TargetTime},
        {"TimeNotANumber", withTime(nan), LoadOutcome::BadTime, -5, SourcePosition, TargetTime},
        {"TimeInfinite", withTime(std::numeric_limits<long double>::infinity()), LoadOutcome::BadTime, -5,
         SourcePosition, TargetTime},
        {"TimeMinusZero", withTime(-0.0L), LoadOutcome::Loaded, -5, SourcePosition, 0.0L},
        {"ExtraBytesAfterTime", extra, LoadOutcome::Loaded, -5, SourcePosition, 0.125L},
        {"TenCardsInAll", sourceFile(), LoadOutcome::Loaded, -5, SourcePosition, 0.125L},
    });
    return cases;
}

class ApplySavedGameTest : public testing::TestWithParam<LoadCase> {};

TEST_P(ApplySavedGameTest, ChangesExactlyWhatTheLoadReachedBeforeAFault)
{
    const LoadCase& c = GetParam();
    Game game = gameAt(TargetPosition, TargetNumber);
    long double elapsed = TargetTime;
    std::string error;
    EXPECT_EQ(applySavedGame(c.file, game, elapsed, &error), c.outcome);
    EXPECT_EQ(game.GameNumber, c.number);
    EXPECT_EQ(positionText(game.piles), c.position);
    EXPECT_EQ(elapsed, c.elapsed);
    EXPECT_EQ(error.empty(), c.outcome == LoadOutcome::Loaded) << error;
    const char* message = loadOutcomeMessage(c.outcome);
    switch (c.outcome) {
    case LoadOutcome::BadMagic:
        EXPECT_STREQ(message, "AcesUp.sav isn't a valid saved game");
        break;
    case LoadOutcome::BadPiles:
    case LoadOutcome::BadTime:
        EXPECT_STREQ(message, "Part of Acesup.sav isn't correct");
        break;
    case LoadOutcome::Loaded:
        EXPECT_EQ(message, nullptr);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ApplySavedGameTest, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace acesup
