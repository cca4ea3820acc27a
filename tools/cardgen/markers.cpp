// The two pile markers and the spare dotted card.
#include "tools/cardgen/cards.h"
#include "tools/cardgen/palette16.h"

namespace acesup::cardgen {

namespace {

constexpr double CentreX = CardWidth / 2.0, CentreY = CardHeight / 2.0;

Canvas greenCard(int scale)
{
    Canvas c(scale);
    c.fill(TableGreen);
    c.paint(cardBorder(), Black);
    return c;
}

}  // namespace

Picture dottedCard(int scale)
{
    Canvas c(scale);
    c.fill(1);
    // A round dot in the middle of every other pixel of every other row,
    // the rows shifted by one in turn.
    const Shape dots{{0, 0, fx(CardWidth), fx(CardHeight)}, [](Fx x, Fx y) {
                         const Fx px = x / Unit, py = y / Unit;
                         if (py < 2 || py >= CardHeight - 2 || py % 2 || px < 2 || px >= CardWidth - 2 ||
                             (px - py / 2) % 2)
                             return false;
                         const Fx dx = 2 * (x - px * Unit) - Unit, dy = 2 * (y - py * Unit) - Unit;
                         return dx * dx + dy * dy <= Unit * Unit;
                     }};
    c.paint(dots, 0);
    c.paint(cardBorder(), 0);
    return finish(c, "CARD00", HeaderKind::Core, 1, {{0, 0, 0}, {255, 255, 255}});
}

// A red cross from corner to corner, two pixels wide.
Picture stockBase(int scale)
{
    Canvas c = greenCard(scale);
    const Shape inside = rect(1, 1, CardWidth - 2, CardHeight - 2);
    const Shape cross = stroke({{0.5, 0.5}, {CardWidth - 0.5, CardHeight - 0.5}}, 2) |
                        stroke({{CardWidth - 0.5, 0.5}, {0.5, CardHeight - 0.5}}, 2);
    c.paint(cross & inside, Red);
    return finish(c, "CARD01", HeaderKind::Core, 4, palette16());
}

// A bright green ring round the middle.
Picture emptyPileMarker(int scale)
{
    Canvas c = greenCard(scale);
    c.paint(circle(CentreX, CentreY, 25) - circle(CentreX, CentreY, 21.5), BrightGreen);
    return finish(c, "CARD02", HeaderKind::Core, 4, palette16());
}

}  // namespace acesup::cardgen
