// The two pile markers and the spare dotted card.
#include <cmath>

#include "tools/cardgen/cards.h"
#include "tools/cardgen/palette16.h"

namespace acesup::cardgen {

namespace {

Picture greenCard(const char* name)
{
    Picture p;
    p.name = name;
    p.header = HeaderKind::Core;
    p.bitsPerPixel = 4;
    p.palette = palette16();
    p.fill(TableGreen);
    p.frameRect(0, 0, CardWidth, CardHeight, Black);
    return p;
}

// Distance from the pixel centre (x, y) to the line through a and b.
double lineDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    return std::abs((x - ax) * dy - (y - ay) * dx) / std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Picture dottedCard()
{
    Picture p;
    p.name = "CARD00";
    p.header = HeaderKind::Core;
    p.bitsPerPixel = 1;
    p.palette = {{0, 0, 0}, {255, 255, 255}};
    p.fill(1);
    for (int y = 2; y < CardHeight - 2; y += 2)
        for (int x = 2 + (y / 2) % 2; x < CardWidth - 2; x += 2) p.set(x, y, 0);
    p.frameRect(0, 0, CardWidth, CardHeight, 0);
    return p;
}

Picture stockBase()
{
    Picture p = greenCard("CARD01");
    const double w = CardWidth - 1, h = CardHeight - 1;
    for (int y = 1; y < CardHeight - 1; ++y)
        for (int x = 1; x < CardWidth - 1; ++x)
            if (lineDistance(x, y, 0, 0, w, h) < 1.0 || lineDistance(x, y, w, 0, 0, h) < 1.0)
                p.set(x, y, Red);
    return p;
}

Picture emptyPileMarker()
{
    Picture p = greenCard("CARD02");
    const double cx = (CardWidth - 1) / 2.0, cy = (CardHeight - 1) / 2.0;
    for (int y = 0; y < CardHeight; ++y)
        for (int x = 0; x < CardWidth; ++x) {
            const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (d >= 21.5 && d <= 25.0) p.set(x, y, BrightGreen);
        }
    return p;
}

}  // namespace acesup::cardgen
