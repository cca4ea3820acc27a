#include "core/game/position_text.h"

#include <array>
#include <cctype>

namespace acesup {

namespace {

constexpr std::array<std::string_view, PileCount> PileNames = {"A", "B", "C", "D", "stock", "discard"};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int pileIndexOf(std::string_view name)
{
    for (size_t i = 0; i < PileNames.size(); ++i)
        if (sameName(name, PileNames[i]))
            return int(i);
    return -1;
}

bool fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// Reads "name: card card ..." into piles; `seen` catches a pile named twice.
bool parsePileEntry(std::string_view entry, int number, Piles& piles, std::array<bool, PileCount>& seen,
                    std::string* error)
{
    const std::string where = "entry " + std::to_string(number) + " \"" + std::string(entry) + "\"";
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return fail(error, where + ": no ':' after the pile name");
    const std::string_view name = trimmed(entry.substr(0, colon));
    const int p = pileIndexOf(name);
    if (p < 0)
        return fail(error, where + ": unknown pile \"" + std::string(name) +
                               "\" (A, B, C, D, stock or discard)");
    if (seen[size_t(p)])
        return fail(error, where + ": pile " + std::string(PileNames[size_t(p)]) + " given twice");
    seen[size_t(p)] = true;

    std::string_view cards = entry.substr(colon + 1);
    int position = 0;
    while (!(cards = trimmed(cards)).empty()) {
        size_t end = 0;
        while (end < cards.size() && !std::isspace(static_cast<unsigned char>(cards[end])))
            ++end;
        const std::string word(cards.substr(0, end));
        TCard card;
        if (!parseCardText(word, card))
            return fail(error, where + ": card " + std::to_string(position + 1) + " \"" + word +
                                   "\" is not a card like 9H or TC");
        piles[size_t(p)].add(card);
        cards.remove_prefix(end);
        ++position;
    }
    return true;
}

}  // namespace

bool parsePosition(std::string_view text, Piles& piles, std::string* error)
{
    Piles parsed;
    std::array<bool, PileCount> seen{};
    if (!trimmed(text).empty()) {
        int number = 1;
        for (;;) {
            const size_t bar = text.find('|');
            if (!parsePileEntry(trimmed(text.substr(0, bar)), number, parsed, seen, error))
                return false;
            if (bar == std::string_view::npos)
                break;
            text.remove_prefix(bar + 1);
            ++number;
        }
    }
    piles = std::move(parsed);
    return true;
}

std::string positionText(const Piles& piles)
{
    std::string text;
    for (size_t p = 0; p < piles.size(); ++p) {
        if (piles[p].empty())
            continue;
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
