// Ace to Ten: 1-bit faces with corner indices and pips.
#include <array>
#include <cmath>
#include <cstdio>

#include "tools/cardgen/cards.h"
#include "tools/cardgen/glyphs.h"

namespace acesup::cardgen {

namespace {

constexpr uint32_t Ink = 0;    // black or red: entry 0 of both tables
constexpr uint32_t Paper = 1;  // white

const std::vector<Rgb> BlackWhite = {{0, 0, 0}, {255, 255, 255}};
const std::vector<Rgb> RedWhite = {{255, 0, 0}, {255, 255, 255}};

// Pip columns and row centres of the upper half; the lower half is the
// upper half turned round the card's centre.
constexpr double Left = 21, Middle = 35, Right = 49;
constexpr double Top = 14;
constexpr double Centre = 47.5;
constexpr double Second = Top + (CardHeight - 1 - 2 * Top) / 3;  // of four rows
constexpr double Between7 = (Top + Centre) / 2;
constexpr double Between10 = (Top + Second) / 2;

struct Spot {
    double x, y;
    bool turned;  // also drawn upside down in the lower half
};

std::vector<Spot> layout(int rank)
{
    const Spot tl{Left, Top, true}, tr{Right, Top, true};
    switch (rank) {
    case 1: return {{Middle, Top, true}};
    case 2: return {{Middle, Top, true}, {Middle, Centre, false}};
    case 3: return {tl, tr};
    case 4: return {tl, tr, {Middle, Centre, false}};
    case 5: return {tl, tr, {Left, Centre, false}, {Right, Centre, false}};
    case 6: return {tl, tr, {Left, Centre, false}, {Right, Centre, false}, {Middle, Between7, false}};
    case 7: return {tl, tr, {Left, Centre, false}, {Right, Centre, false}, {Middle, Between7, true}};
    case 8: return {tl, tr, {Left, Second, true}, {Right, Second, true}, {Middle, Centre, false}};
    case 9: return {tl, tr, {Left, Second, true}, {Right, Second, true}, {Middle, Between10, true}};
    default: return {};
    }
}

int place(double centre, int size) { return int(std::floor(centre - size / 2.0 + 0.5)); }

// The cells of `s` exactly `depth` steps (8-connected) inside its outline:
// an engraved line that follows the shape.
Sprite innerLine(const Sprite& s, int depth)
{
    Sprite inner = s, line(s.width(), s.height());
    for (int step = 1; step <= depth; ++step) {
        Sprite next = inner;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                auto in = [&](int i, int j) {
                    return i >= 0 && j >= 0 && i < s.width() && j < s.height() && inner.filled(i, j);
                };
                bool inside = true;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) inside = inside && in(x + i, y + j);
                if (in(x, y) && !inside) {
                    next.put(x, y, '.');
                    if (step == depth) line.put(x, y, 'X');
                }
            }
        inner = next;
    }
    return line;
}

}  // namespace

std::string faceName(int rank, int suit)
{
    char name[8];
    std::snprintf(name, sizeof name, "CARD%d%X", suit, rank);
    return name;
}

Picture numberCard(int rank, int suit)
{
    Picture p;
    p.name = faceName(rank, suit);
    p.header = isRed(suit) ? HeaderKind::Info : HeaderKind::Core;
    p.bitsPerPixel = 1;
    p.palette = isRed(suit) ? RedWhite : BlackWhite;
    p.fill(Paper);
    p.frameRect(0, 0, CardWidth, CardHeight, Ink);
    drawIndex(p, rank, suit, Ink);

    if (rank == 0) {
        const Sprite& big = acePip(suit);
        const int x = place(35, big.width()), y = place(Centre, big.height());
        stamp(p, big, x, y, Ink);
        if (suit == Spades) {
            // An engraved line round the blade, open where the stem begins.
            Sprite line = innerLine(big, 3);
            for (int j = 26; j < line.height(); ++j)
                for (int i = 0; i < line.width(); ++i) line.put(i, j, '.');
            stamp(p, line, x, y, Paper);
        }
        return p;
    }
    const Sprite& up = pip(suit);
    const Sprite down = up.rotated180();
    for (const Spot& s : layout(rank)) {
        const int x = place(s.x, up.width()), y = place(s.y, up.height());
        stamp(p, up, x, y, Ink);
        if (s.turned) stamp(p, down, turnedX(x, up.width()), turnedY(y, up.height()), Ink);
    }
    return p;
}

}  // namespace acesup::cardgen
