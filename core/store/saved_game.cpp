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

Status readPile(ByteReader& in, int p, CardList& pile)
{
    const std::string where = "pile " + std::string(PileNames[size_t(p)]);
    const size_t countOffset = in.position();
    uint8_t count = 255;  // a file ending here gives a bad count
    in.read(&count, 1);
    if (count > MaxSavedPileCount)
        return Error{"count " + std::to_string(count) + " at offset " + std::to_string(countOffset) + " is above 52",
                     where};
    for (int i = 0; i < count; ++i) {
        const size_t cardOffset = in.position();
        uint8_t record[2] = {0, 0};  // a card cut short keeps suit 0
        in.read(record, 2);
        const TCard card = makeCard(record[0], record[1]);
        if (card.Suit == 0 || card.Suit > SuitCount || card.Rank >= RankCount)
            return Error{"card " + std::to_string(i + 1) + " at offset " + std::to_string(cardOffset) +
                             " has rank " + std::to_string(card.Rank) + " and suit " + std::to_string(card.Suit),
                         where};
        pile.add(card);
    }
    return {};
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

Result<SavedGame, SavedGameError> decodeSavedGame(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    std::array<uint8_t, SavedGameMagic.size()> magic{};
    if (in.read(magic.data(), magic.size()) != magic.size() || magic != SavedGameMagic)
        return SavedGameError{SavedGameError::BadMagic, "the file does not start with \"ACESUP\" and a zero byte", {}};
    SavedGame game;
    game.GameNumber = readGameNumber(in);
    for (int p = 0; p < PileCount; ++p)
        if (Status pile = readPile(in, p, game.piles[size_t(p)]); !pile)
            return SavedGameError{SavedGameError::BadPiles, pile.error().what, pile.error().where};

    // Preset to -1.0 so that a time missing or cut short reads as negative.
    Extended80 time = encodeExtended80(-1.0L);
    const size_t timeOffset = in.position();
    in.read(time.data(), time.size());
    game.elapsed = decodeExtended80(time);
    if (!isValidElapsed(game.elapsed))
        return SavedGameError{SavedGameError::BadTime, "not a number of days from zero up",
                              "the play time at offset " + std::to_string(timeOffset)};
    return game;
}

const char* SavedGameError::playerMessage() const
{
    return fault == BadMagic ? NotASavedGameMessage : DamagedSavedGameMessage;
}

}  // namespace acesup
