#include "core/store/saved_game.h"

#include <algorithm>

#include "core/game/position_text.h"
#include "core/store/extended80.h"

namespace acesup {

namespace {

// Reads like a file: a read past the end fills only what there is and leaves
// the rest of the destination as it was.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t read(uint8_t* destination, size_t size)
    {
        const size_t n = std::min(size, bytes_.size() - position_);
        std::copy_n(bytes_.begin() + std::ptrdiff_t(position_), n, destination);
        position_ += n;
        return n;
    }
    size_t position() const { return position_; }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

int32_t readGameNumber(ByteReader& in)
{
    std::array<uint8_t, 4> bytes{};
    in.read(bytes.data(), bytes.size());
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24);
}

bool readPile(ByteReader& in, int p, CardList& pile, std::string& error)
{
    const std::string where = "pile " + std::string(PileNames[size_t(p)]);
    const size_t countOffset = in.position();
    uint8_t count = 255;  // a file ending here gives a bad count
    in.read(&count, 1);
    if (count > MaxSavedPileCount) {
        error = where + ": count " + std::to_string(count) + " at offset " + std::to_string(countOffset) +
                " is above 52";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const size_t cardOffset = in.position();
        uint8_t record[2] = {0, 0};  // a card cut short keeps suit 0
        in.read(record, 2);
        const TCard card = makeCard(record[0], record[1]);
        if (card.Suit == 0 || card.Suit > SuitCount || card.Rank >= RankCount) {
            error = where + ": card " + std::to_string(i + 1) + " at offset " + std::to_string(cardOffset) +
                    " has rank " + std::to_string(card.Rank) + " and suit " + std::to_string(card.Suit);
            return false;
        }
        pile.add(card);
    }
    return true;
}

// Zero or more, and few enough whole days for the status line's 64-bit
// count; infinity and NaN are faults like a negative time.
bool isValidElapsed(long double days)
{
    return days >= 0 && days < 0x1p63L;
}

}  // namespace

std::vector<uint8_t> encodeSavedGame(const Game& game, long double elapsed)
{
    std::vector<uint8_t> out(SavedGameMagic.begin(), SavedGameMagic.end());
    const uint32_t number = uint32_t(game.GameNumber);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(number >> (8 * i)));
    for (const CardList& pile : game.piles) {
        const size_t count = std::min<size_t>(pile.items().size(), 255);
        out.push_back(uint8_t(count));
        for (size_t i = 0; i < count; ++i) {
            out.push_back(pile.items()[i].Rank);
            out.push_back(pile.items()[i].Suit);
        }
    }
    const Extended80 time = encodeExtended80(elapsed);
    out.insert(out.end(), time.begin(), time.end());
    return out;
}

DecodedSavedGame decodeSavedGame(std::span<const uint8_t> bytes)
{
    DecodedSavedGame out;
    ByteReader in(bytes);
    std::array<uint8_t, SavedGameMagic.size()> magic{};
    if (in.read(magic.data(), magic.size()) != magic.size() || magic != SavedGameMagic) {
        out.error = "the file does not start with \"ACESUP\" and a zero byte";
        return out;
    }
    out.outcome = LoadOutcome::BadPiles;
    out.game.GameNumber = readGameNumber(in);
    for (int p = 0; p < PileCount; ++p)
        if (!readPile(in, p, out.game.piles[size_t(p)], out.error))
            return out;

    // Preset to -1.0 so that a time missing or cut short reads as negative.
    out.outcome = LoadOutcome::BadTime;
    Extended80 time = encodeExtended80(-1.0L);
    const size_t timeOffset = in.position();
    in.read(time.data(), time.size());
    out.game.elapsed = decodeExtended80(time);
    if (!isValidElapsed(out.game.elapsed)) {
        out.error = "the play time at offset " + std::to_string(timeOffset) + " is not a number of days from zero up";
        return out;
    }
    out.outcome = LoadOutcome::Loaded;
    return out;
}

LoadOutcome applySavedGame(std::span<const uint8_t> bytes, Game& game, long double& elapsed,
                           std::string* error)
{
    DecodedSavedGame decoded = decodeSavedGame(bytes);
    if (error)
        *error = decoded.error;
    if (decoded.outcome != LoadOutcome::Loaded)
        return decoded.outcome;
    game.GameNumber = decoded.game.GameNumber;
    game.piles = std::move(decoded.game.piles);
    elapsed = decoded.game.elapsed;
    return LoadOutcome::Loaded;
}

const char* loadOutcomeMessage(LoadOutcome outcome)
{
    switch (outcome) {
    case LoadOutcome::BadMagic:
        return NotASavedGameMessage;
    case LoadOutcome::BadPiles:
    case LoadOutcome::BadTime:
        return DamagedSavedGameMessage;
    case LoadOutcome::Loaded:
        break;
    }
    return nullptr;
}

}  // namespace acesup
