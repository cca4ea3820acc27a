/*
 * Converts between the six piles and their one-line text, with PileNames serving both directions.
 * parsePosition cuts the text at each bar and hands the trimmed entries to parsePileEntry, which
 * adds cards to one shared set of piles. The first error ends the parse, and the caller gets that
 * error instead of a half-filled position.
 */
#include "core/game/position_text.h"

#include <array>
#include <cctype>

#include "core/base/ascii_text.h"

namespace acesup {

// The order must match PileIndex, since a name's place in this array is used as the pile's index.
const std::array<std::string_view, PileCount> PileNames = {"A", "B", "C", "D", "stock", "discard"};

namespace {

std::string_view trimmed(std::string_view s)
{
    // The cast matters because isspace is undefined for negative values, which a plain char above
    // 127 can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

int pileIndexOf(std::string_view name)
{
    for (size_t i = 0; i < PileNames.size(); ++i)
        if (sameNameIgnoringCase(name, PileNames[i]))
            return int(i);
    return -1;
}

// Reads "name: card card ..." into piles; `seen` catches a pile named twice.
Status parsePileEntry(std::string_view entry, int number, Piles& piles, std::array<bool, PileCount>& seen)
{
    const std::string where = "entry " + std::to_string(number) + " \"" + std::string(entry) + "\"";
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return Error{"no ':' after the pile name", where};
    const std::string_view name = trimmed(entry.substr(0, colon));
    const int p = pileIndexOf(name);
    if (p < 0)
        return Error{"unknown pile \"" + std::string(name) + "\" (A, B, C, D, stock or discard)", where};
    // A second entry would otherwise add its cards on top of the first. The flag counts entries,
    // not cards, so "A: | A: 5C" is refused too.
    if (seen[size_t(p)])
        return Error{"pile " + std::string(PileNames[size_t(p)]) + " given twice", where};
    seen[size_t(p)] = true;

    std::string_view cards = entry.substr(colon + 1);
    int position = 0;
    // Trimming in the condition removes the blanks before each word, so the scan below finds at
    // least one character and every pass shortens the text. A name with no cards after it is valid
    // and leaves the pile empty.
    while (!(cards = trimmed(cards)).empty()) {
        size_t end = 0;
        while (end < cards.size() && !std::isspace(static_cast<unsigned char>(cards[end])))
            ++end;
        const std::string word(cards.substr(0, end));
        TCard card;
        if (!parseCardText(word, card))
            return Error{"card " + std::to_string(position + 1) + " \"" + word + "\" is not a card like 9H or TC",
                         where};
        piles[size_t(p)].add(card);
        cards.remove_prefix(end);
        ++position;
    }
    return {};
}

}  // namespace

Result<Piles> parsePosition(std::string_view text)
{
    Piles parsed;
    std::array<bool, PileCount> seen{};
    // Blank text means six empty piles. A blank entry beside a bar, as in "A: 5C |", is an error,
    // because it has no colon.
    if (!trimmed(text).empty()) {
        int number = 1;
        for (;;) {
            const size_t bar = text.find('|');
            // Without a further bar, substr takes all the remaining text, so the last entry is
            // parsed before the loop ends.
            if (Status entry = parsePileEntry(trimmed(text.substr(0, bar)), number, parsed, seen); !entry)
                return entry.error();
            if (bar == std::string_view::npos)
                break;
            text.remove_prefix(bar + 1);
            ++number;
        }
    }
    return parsed;
}

std::string positionText(const Piles& piles)
{
    std::string text;
    for (size_t p = 0; p < piles.size(); ++p) {
        if (piles[p].empty())
            continue;
        // The bar goes before each pile but the first one written; a trailing bar could not be
        // read back.
        if (!text.empty())
            text += " | ";
        text += PileNames[p];
        text += ':';
        for (const TCard& c : piles[p].items())
            text += ' ' + cardText(c);
    }
    return text;
}

}  // namespace acesup
