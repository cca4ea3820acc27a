// Jack, Queen, King: a framed two-headed figure, 4 bits per pixel at 1x.
#include <stdexcept>

#include "tools/cardgen/cards.h"
#include "tools/cardgen/courtfigures.h"
#include "tools/cardgen/glyphs.h"
#include "tools/cardgen/palette16.h"

namespace acesup::cardgen {

namespace {

// The frame round the figure, below the index strip and above its turned copy.
constexpr int FrameX = 12, FrameY = 16, FrameW = 47, FrameH = 64;
constexpr int InsideX = FrameX + 1, InsideY = FrameY + 1;
static_assert(FrameW == HalfW + 2 && FrameH == 2 * HalfH + 2);

struct SuitDress {
    Colour16 garment;  // letter a
    Colour16 trim;     // letter b
    Colour16 hair;     // letter o
    bool facesRight;   // drawn mirrored
};

SuitDress dressOf(int suit)
{
    switch (suit) {
    case Clubs: return {Blue, Red, Ochre, false};
    case Diamonds: return {Red, TableGreen, Brown, true};
    case Hearts: return {Red, Blue, Ochre, false};
    default: return {DarkBlue, Red, Brown, true};
    }
}

uint32_t colourOf(char letter, const SuitDress& d)
{
    switch (letter) {
    case 'K': return Black;
    case 'w': return White;
    case 'R': return Red;
    case 'd': return DarkRed;
    case 'y': return Gold;
    case 'B': return Blue;
    case 'l': return LightBlue;
    case 's': return Skin;
    case 'h': return SkinShade;
    case 'g': return LightGrey;
    case 'n': return Brown;
    case 't': return TableGreen;
    case 'o': return d.hair;
    case 'a': return d.garment;
    case 'b': return d.trim;
    default: throw std::logic_error(std::string("unknown figure colour ") + letter);
    }
}

}  // namespace

Picture courtCard(int rank, int suit, int scale)
{
    Canvas c(scale);
    c.fill(White);
    const uint32_t ink = isRed(suit) ? Red : Black;
    c.paint(cardBorder(), ink);
    drawIndex(c, rank, suit, ink);
    c.paint(rect(FrameX, FrameY, FrameW, 1) | rect(FrameX, FrameY + FrameH - 1, FrameW, 1) |
                rect(FrameX, InsideY, 1, 2 * HalfH) | rect(FrameX + FrameW - 1, InsideY, 1, 2 * HalfH),
            Black);

    const SuitDress dress = dressOf(suit);
    const Shape half = rect(0, 0, HalfW, HalfH);
    for (const Part& part : courtFigure(rank)) {
        Shape s = part.shape & half;
        if (dress.facesRight) s = mirrored(std::move(s), HalfW / 2.0);
        s = moved(std::move(s), InsideX, InsideY);
        c.paint(s, colourOf(part.colour, dress));
        c.paint(turnedOnCard(s), colourOf(part.colour, dress));
    }
    // The two halves meet at a black line across the middle.
    const Shape divider = rect(InsideX, InsideY + HalfH - 1, HalfW, 1);
    c.paint(divider, Black);
    c.paint(turnedOnCard(divider), Black);
    // The suit sign beside the head, on the side away from the weapon.
    const double signX = dress.facesRight ? InsideX + 1 : InsideX + HalfW - 1 - indexSignWidth(suit);
    const Shape sign = suitSign(suit, signX, InsideY + 3, indexSignWidth(suit), IndexHeight);
    c.paint(sign, ink);
    c.paint(turnedOnCard(sign), ink);
    return finish(c, faceName(rank, suit), HeaderKind::Core, 4, palette16());
}

}  // namespace acesup::cardgen
