// Ace to Ten: corner indices and pips, 1 bit per pixel at 1x.
#include <cstdio>

#include "tools/cardgen/cards.h"
#include "tools/cardgen/glyphs.h"

namespace acesup::cardgen {

namespace {

constexpr uint32_t Ink = 0;    // black or red: entry 0 of both tables
constexpr uint32_t Paper = 1;  // white

const std::vector<Rgb> BlackWhite = {{0, 0, 0}, {255, 255, 255}};
const std::vector<Rgb> RedWhite = {{255, 0, 0}, {255, 255, 255}};

// Pips lie between the two index strips, on whole pixels so that every pip
// of a suit has the same 1x pixels. Tops of the upper half's rows; the lower
// half is the upper half turned round the card's centre.
constexpr int PipH = 14;
constexpr int Left = 14, Middle = 29, Right = 44;     // left edges of the three columns
constexpr int Row1 = 17, Row2of4 = 33, Centre = 41;   // Centre: the row through the middle
constexpr int Between7 = (Row1 + Centre) / 2;         // 29
constexpr int Between10 = (Row1 + Row2of4) / 2;       // 25

struct Spot {
    int x, y;
    bool turned;  // also drawn upside down in the lower half
};

std::vector<Spot> layout(int rank)
{
    const Spot tl{Left, Row1, true}, tr{Right, Row1, true};
    switch (rank) {
    case 1: return {{Middle, Row1, true}};
    case 2: return {{Middle, Row1, true}, {Middle, Centre, false}};
    case 3: return {tl, tr};
    case 4: return {tl, tr, {Middle, Centre, false}};
    case 5: return {tl, tr, {Left, Centre, false}, {Right, Centre, false}};
    case 6: return {tl, tr, {Left, Centre, false}, {Right, Centre, false}, {Middle, Between7, false}};
    case 7: return {tl, tr, {Left, Centre, false}, {Right, Centre, false}, {Middle, Between7, true}};
    case 8: return {tl, tr, {Left, Row2of4, true}, {Right, Row2of4, true}, {Middle, Centre, false}};
    case 9: return {tl, tr, {Left, Row2of4, true}, {Right, Row2of4, true}, {Middle, Between10, true}};
    default: return {};
    }
}

// The pip in the slot 13 x PipH pixels with its top-left corner at (x, y);
// the signs keep the proportions of the index's signs.
Shape pip(int suit, int x, int y)
{
    if (suit == Diamonds) return suitSign(suit, x + 1, y, 11, PipH);
    return suitSign(suit, x, y + 1, 13, PipH - 2);
}

struct Size {
    double w, h;
};

Size aceSize(int suit)
{
    switch (suit) {
    case Diamonds: return {27, 38};
    case Hearts: return {35, 32};
    default: return {35, 33};
    }
}

// The single large pip of an Ace, centred on the card; the spade's is
// engraved.
Shape acePip(int suit)
{
    const Size s = aceSize(suit);
    return suitSign(suit, (CardWidth - s.w) / 2, (CardHeight - s.h) / 2, s.w, s.h);
}

Shape aceEngraving()
{
    const Size s = aceSize(Spades);
    return spadeEngraving((CardWidth - s.w) / 2, (CardHeight - s.h) / 2, s.w, s.h);
}

}  // namespace

std::string faceName(int rank, int suit)
{
    char name[8];
    std::snprintf(name, sizeof name, "CARD%d%X", suit, rank);
    return name;
}

Picture numberCard(int rank, int suit, int scale)
{
    Canvas c(scale);
    c.fill(Paper);
    c.paint(cardBorder(), Ink);
    drawIndex(c, rank, suit, Ink);
    if (rank == 0) {
        c.paint(acePip(suit), Ink);
        if (suit == Spades) c.paint(aceEngraving(), Paper);
    }
    for (const Spot& s : layout(rank)) {
        const Shape up = pip(suit, s.x, s.y);
        c.paint(up, Ink);
        if (s.turned) c.paint(turnedOnCard(up), Ink);
    }
    return finish(c, faceName(rank, suit), isRed(suit) ? HeaderKind::Info : HeaderKind::Core, 1,
                  isRed(suit) ? RedWhite : BlackWhite);
}

}  // namespace acesup::cardgen
