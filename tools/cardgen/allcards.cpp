/*
 * Lists the card pictures in a fixed order, 3 + 52 + 12 = 67 for a given scale, and turns a drawn
 * canvas into a finished picture.
 */
#include "tools/cardgen/cards.h"

namespace acesup::cardgen {

std::vector<Picture> allPictures(int scale)
{
    std::vector<Picture> all;
    all.push_back(dottedCard(scale));
    all.push_back(stockBase(scale));
    all.push_back(emptyPileMarker(scale));
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 0; rank <= 12; ++rank)
            all.push_back(rank < 10 ? numberCard(rank, suit, scale) : courtCard(rank, suit, scale));
    for (int back = 0; back < 12; ++back) all.push_back(cardBack(back, scale));
    return all;
}

Picture finish(const Canvas& canvas, std::string name, HeaderKind header, int bitsPerPixel,
               const std::vector<Rgb>& palette)
{
    // Enlarged pictures become RGB, so the header kind and bit depth passed in are ignored; the
    // palette serves just to average the colours.
    if (canvas.scale() > 1) {
        Picture p = Picture::rgb(std::move(name), canvas.scale());
        p.pixels = canvas.average(palette);
        return p;
    }
    Picture p;
    p.name = std::move(name);
    p.header = header;
    p.bitsPerPixel = bitsPerPixel;
    p.palette = palette;
    p.pixels = canvas.majority();
    return p;
}

Shape cardBorder()
{
    // The side strips skip the first and last rows, which the full-width strips already cover.
    return rect(0, 0, CardWidth, 1) | rect(0, CardHeight - 1, CardWidth, 1) | rect(0, 1, 1, CardHeight - 2) |
           rect(CardWidth - 1, 1, 1, CardHeight - 2);
}

}  // namespace acesup::cardgen
