// Jack, Queen, King: 4-bit faces with a framed two-headed figure.
#include <stdexcept>

#include "tools/cardgen/cards.h"
#include "tools/cardgen/courtfigures.h"
#include "tools/cardgen/glyphs.h"
#include "tools/cardgen/palette16.h"

namespace acesup::cardgen {

namespace {

// The frame round the figure; the index stays outside it, top left.
constexpr int FrameX = 14, FrameY = 6, FrameW = 43, FrameH = 84;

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

void drawHalf(Picture& p, const Sprite& half, const SuitDress& d, bool turned)
{
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            if (!half.filled(x, y)) continue;
            const int px = FrameX + 1 + x, py = FrameY + 1 + y;
            const uint32_t c = colourOf(half.at(x, y), d);
            if (turned)
                p.set(CardWidth - 1 - px, CardHeight - 1 - py, c);
            else
                p.set(px, py, c);
        }
}

}  // namespace

Picture courtCard(int rank, int suit)
{
    Picture p;
    p.name = faceName(rank, suit);
    p.header = HeaderKind::Core;
    p.bitsPerPixel = 4;
    p.palette = palette16();
    p.fill(White);
    const uint32_t ink = isRed(suit) ? Red : Black;
    p.frameRect(0, 0, CardWidth, CardHeight, ink);
    drawIndex(p, rank, suit, ink);
    p.frameRect(FrameX, FrameY, FrameW, FrameH, Black);

    const SuitDress dress = dressOf(suit);
    const Sprite half = dress.facesRight ? courtFigure(rank).mirrored() : courtFigure(rank);
    drawHalf(p, half, dress, false);
    drawHalf(p, half, dress, true);

    // The suit sign beside the head, on the side away from the weapon.
    const Sprite& sign = indexSuit(suit);
    const int signX = dress.facesRight ? FrameX + 2 : FrameX + FrameW - 2 - sign.width();
    const int signY = FrameY + 12;
    stamp(p, sign, signX, signY, ink);
    stamp(p, sign.rotated180(), turnedX(signX, sign.width()), turnedY(signY, sign.height()), ink);
    return p;
}

}  // namespace acesup::cardgen
