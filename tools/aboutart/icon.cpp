// The program's icon: aces on a square of green felt. Small sizes get fewer,
// larger cards so that the icon still reads at 16 x 16.
#include "art.h"
#include "shapes.h"

#include <QRadialGradient>

#include <array>

namespace aboutart {

namespace {

void drawFelt(QPainter& p, int size)
{
    const qreal inset = size / 32.0;
    const QRectF square(inset, inset, size - 2 * inset, size - 2 * inset);
    QRadialGradient felt(square.center() - QPointF(0, size * 0.12), size * 0.75);
    felt.setColorAt(0, QColor(58, 160, 84));
    felt.setColorAt(0.6, QColor(24, 112, 52));
    felt.setColorAt(1, QColor(10, 66, 30));
    p.setBrush(felt);
    p.setPen(QPen(QColor(6, 44, 20), size / 40.0));
    p.drawRoundedRect(square, size * 0.18, size * 0.18);
}

// One upright ace of spades, for sizes too small for a fan.
void drawSingleAce(QPainter& p, int size)
{
    const qreal unit = size / 16.0;
    const QRectF card(3.5 * unit, 1.5 * unit, 9 * unit, 13 * unit);
    drawCardShadow(p, card, QPointF(unit * 0.6, unit * 0.6));
    p.setBrush(QColor(252, 252, 250));
    p.setPen(QPen(QColor(40, 40, 40), unit));
    p.drawRoundedRect(card, 1.2 * unit, 1.2 * unit);
    const QColor ink(12, 12, 16);
    const QPointF centre = card.center() + QPointF(0, 0.1 * unit);
    const qreal pip = 8.6 * unit;
    drawPip(p, Suit::Spades, centre, pip, ink);
    // The pip's slender stem fades to grey at this size; a plain wedge reads better.
    QPainterPath wedge;
    wedge.moveTo(centre + QPointF(0, 0.05 * pip));
    wedge.lineTo(centre + QPointF(-0.2 * pip, 0.5 * pip));
    wedge.lineTo(centre + QPointF(0.2 * pip, 0.5 * pip));
    wedge.closeSubpath();
    p.fillPath(wedge, ink);
}

// The four aces fanned from a point below the icon, spades on top.
void drawFan(QPainter& p, int size)
{
    const std::array<Suit, 4> suits = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    const std::array<qreal, 4> angles = {-30, -10, 10, 30};
    const qreal h = size * 0.56;
    const qreal w = h * 0.71;
    // Held like a hand of cards: they turn about a point near their bottom.
    const QPointF pivot(size * 0.48, size * 0.77);
    for (size_t i = 0; i < suits.size(); ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(angles[i]);
        const QRectF card(-w / 2, -h + size * 0.05, w, h);
        drawCardShadow(p, card, QPointF(size * 0.012, size * 0.012));
        drawAce(p, card, suits[i], size >= 64 ? Corners::Index : Corners::Pip);
        p.restore();
    }
}

// At 16 x 16 smoothing blurs the pip, so that size is drawn pixel by pixel.
QImage pixelIcon16()
{
    static const char* const rows[16] = {
        ".BBBBBBBBBBBBBB.",
        "BLLooooooooooGGB",
        "BLLowwwwwwwwoDGB",
        "BLGowwwkkwwwoDGB",
        "BGGowwkkkkwwoDGB",
        "BGGowkkkkkkwoDGB",
        "BGGokkkkkkkkoDGB",
        "BGGokkkkkkkkoDGB",
        "BGGokkkkkkkkoDGB",
        "BGGowkkkkkkwoDGB",
        "BGGowwwkkwwwoDGB",
        "BGGowwkkkkwwoDGB",
        "BGGowwwwwwwwoDGB",
        "BGGowwwwwwwwoDGB",
        "BGGooooooooooDGB",
        ".BBBBBBBBBBBBBB.",
    };
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QRgb colour = qRgba(0, 0, 0, 0);
            switch (rows[y][x]) {
            case 'B': colour = qRgb(6, 44, 20); break;     // felt edge
            case 'L': colour = qRgb(52, 150, 78); break;   // lit felt
            case 'G': colour = qRgb(28, 116, 54); break;   // felt
            case 'D': colour = qRgb(14, 74, 34); break;    // the card's shadow
            case 'o': colour = qRgb(44, 44, 44); break;    // card edge
            case 'w': colour = qRgb(252, 252, 250); break; // card face
            case 'k': colour = qRgb(12, 12, 16); break;    // the spade
            default: break;
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

}  // namespace

QImage drawIcon(int size)
{
    if (size == 16)
        return pixelIcon16();

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFelt(p, size);
    p.setClipPath([size] {
        QPainterPath clip;
        const qreal inset = size / 32.0;
        clip.addRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size * 0.18,
                            size * 0.18);
        return clip;
    }());
    if (size < 48)
        drawSingleAce(p, size);
    else
        drawFan(p, size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace aboutart
