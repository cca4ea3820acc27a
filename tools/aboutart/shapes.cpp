/*
 * Builds suit pips, letters and whole aces from vector paths, so the same shapes serve at any
 * size. Suits are drawn around 0,0 in a unit square with y growing downwards, then scaled and
 * moved into place. Letters start as bare centre lines that a stroker widens into one filled
 * outline. The ace combines both, taking its measures from the card's width and height, and puts
 * the painter's state back when done.
 */
#include "shapes.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QTransform>

namespace aboutart {

namespace {

// Heart, point down, in the unit square around 0,0.
QPainterPath heart()
{
    QPainterPath p;
    p.moveTo(0, 0.5);
    // The left half climbs from the point to the notch at (0, -0.3), and the right half retraces
    // it with x negated. Change both together or the heart turns lopsided.
    p.cubicTo(-0.18, 0.28, -0.5, 0.08, -0.5, -0.17);
    p.cubicTo(-0.5, -0.38, -0.36, -0.5, -0.24, -0.5);
    p.cubicTo(-0.1, -0.5, -0.02, -0.4, 0, -0.3);
    p.cubicTo(0.02, -0.4, 0.1, -0.5, 0.24, -0.5);
    p.cubicTo(0.36, -0.5, 0.5, -0.38, 0.5, -0.17);
    p.cubicTo(0.5, 0.08, 0.18, 0.28, 0, 0.5);
    p.closeSubpath();
    return p;
}

// Flared stem under spades and clubs.
QPainterPath stem()
{
    QPainterPath p;
    p.moveTo(-0.03, 0.1);
    p.quadTo(-0.04, 0.4, -0.2, 0.5);
    p.lineTo(0.2, 0.5);
    p.quadTo(0.04, 0.4, 0.03, 0.1);
    p.closeSubpath();
    return p;
}

QPainterPath spade()
{
    // An upturned heart squeezed a little, sitting on the stem.
    QTransform t;
    t.translate(0, -0.1);
    // Points are scaled first and moved second, the reverse of the call order. The heart's point
    // at y = 0.5 becomes -0.4 and then -0.5, while the lobe tops at -0.5 end at 0.3, overlapping
    // the stem.
    t.scale(0.95, -0.8);
    QPainterPath p = t.map(heart());
    return p.united(stem());
}

QPainterPath diamond()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.quadTo(0.18, -0.22, 0.38, 0);
    p.quadTo(0.18, 0.22, 0, 0.5);
    p.quadTo(-0.18, 0.22, -0.38, 0);
    p.quadTo(-0.18, -0.22, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath club()
{
    QPainterPath p;
    const qreal r = 0.205;
    p.addEllipse(QPointF(0, -0.27), r, r);
    p.addEllipse(QPointF(-0.24, 0.07), r, r);
    p.addEllipse(QPointF(0.24, 0.07), r, r);
    // The three lobes just miss one another, so this small disc joins them. It overlaps all three,
    // and without the winding rule below the odd-even default would cut holes there.
    p.addEllipse(QPointF(0, -0.02), 0.1, 0.1);
    p.setFillRule(Qt::WindingFill);
    return p.united(stem());
}

struct Glyph {
    QPainterPath centreLine;
    qreal advance;
};

Glyph glyph(char c)
{
    QPainterPath p;
    switch (c) {
    case 'Q':
        p.addEllipse(QRectF(0, 0, 13, 14));
        p.moveTo(7.5, 10);
        p.lineTo(13.5, 15.5);
        return {p, 13.5};
    case 'A':
        p.moveTo(0, 14);
        p.lineTo(5.5, 0);
        p.lineTo(11, 14);
        p.moveTo(2.2, 9);
        p.lineTo(8.8, 9);
        return {p, 11};
    case 'u':
        p.moveTo(0, 5);
        p.lineTo(0, 10);
        // Qt counts angles counter-clockwise from three o'clock, so going from 180 by +180 runs
        // through the bottom and ends at (8, 10).
        p.arcTo(QRectF(0, 6, 8, 8), 180, 180);
        p.moveTo(8, 5);
        p.lineTo(8, 14);
        return {p, 8};
    case 'o':
        p.addEllipse(QRectF(0, 5, 9, 9));
        return {p, 9};
    case 'r':
        p.moveTo(0, 5);
        p.lineTo(0, 14);
        p.moveTo(0, 10);
        p.cubicTo(0.5, 6.5, 3, 5, 6.5, 5.6);
        return {p, 6.5};
    case 'l':
        p.moveTo(0, 0);
        p.lineTo(0, 11.5);
        p.quadTo(0, 14, 2.5, 14);
        return {p, 2.5};
    case 'a':
        p.addEllipse(QRectF(0, 5, 8.5, 9));
        p.moveTo(8.5, 5);
        p.lineTo(8.5, 14);
        return {p, 8.5};
    case 'n':
        p.moveTo(0, 5);
        p.lineTo(0, 14);
        p.moveTo(0, 9.5);
        // The negative sweep goes over the top instead, ending at (8, 9.5) where the right leg
        // starts.
        p.arcTo(QRectF(0, 5, 8, 9), 180, -180);
        p.lineTo(8, 14);
        return {p, 8};
    case 'e':
        p.moveTo(0, 9.5);
        p.lineTo(9, 9.5);
        // Starts at the bar's right end and runs over the top and round the bottom, leaving the
        // last 60 degrees open.
        p.arcTo(QRectF(0, 5, 9, 9), 0, 300);
        return {p, 9};
    default:
        return {p, 6};  // space, and anything we do not draw
    }
}

}  // namespace

QPainterPath suitPath(Suit suit)
{
    switch (suit) {
    case Suit::Clubs:
        return club();
    case Suit::Diamonds:
        return diamond();
    case Suit::Hearts:
        return heart();
    case Suit::Spades:
        break;
    }
    return spade();
}

bool isRed(Suit suit)
{
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

void drawPip(QPainter& p, Suit suit, QPointF centre, qreal height, const QColor& colour)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(height, height);
    p.fillPath(t.map(suitPath(suit)), colour);
}

Lettering letter(std::string_view text, qreal strokeWidth)
{
    QPainterPathStroker stroker;
    stroker.setWidth(strokeWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Strokes stick out half their width beyond the centre lines on either side, so adding the
    // full width leaves 1.6 units clear between neighbours.
    const qreal gap = 1.6 + strokeWidth;
    Lettering result;
    result.outline.setFillRule(Qt::WindingFill);
    qreal x = 0;
    for (char c : text) {
        const Glyph g = glyph(c);
        result.outline.addPath(stroker.createStroke(g.centreLine).translated(x, 0));
        x += g.advance + gap;
    }
    // Takes back the gap after the last letter: "A" alone gives a width of 11, measured on centre
    // lines without the stroke's overhang.
    result.width = x - gap;
    result.outline = result.outline.simplified();
    return result;
}

void drawCardShadow(QPainter& p, const QRectF& card, QPointF offset)
{
    const qreal radius = card.width() * 0.09;
    p.save();
    p.setPen(Qt::NoPen);
    // A few widening layers fake a soft edge without a blur filter.
    for (int i = 3; i >= 0; --i) {
        // For a card 100 wide the layers grow by 3.6, 2.4, 1.2 and 0. The middle lies under all
        // four and reaches about 37% black, the outermost rim about 11%.
        const qreal grow = card.width() * 0.012 * i;
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(card.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow,
                          radius + grow);
    }
    p.restore();
}

void drawAce(QPainter& p, const QRectF& card, Suit suit, Corners corners)
{
    const qreal w = card.width();
    const qreal h = card.height();
    const QColor ink = isRed(suit) ? QColor(200, 24, 32) : QColor(20, 20, 24);

    p.save();
    QLinearGradient face(card.topLeft(), card.bottomRight());
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(232, 230, 222));
    p.setBrush(face);
    // The lower limit of 0.6 takes over on cards narrower than about 33 units, where the border
    // would otherwise fade away.
    p.setPen(QPen(QColor(90, 90, 90), std::max<qreal>(0.6, w * 0.018)));
    p.drawRoundedRect(card, w * 0.09, w * 0.09);

    const qreal pip = suit == Suit::Spades ? h * 0.5 : h * 0.4;
    drawPip(p, suit, card.center() + QPointF(0, h * 0.01), pip, ink);

    if (corners == Corners::Pip) {
        drawPip(p, suit, card.topLeft() + QPointF(w * 0.2, h * 0.15), h * 0.17, ink);
    } else if (corners == Corners::Index) {
        const Lettering a = letter("A", 2.4);
        const qreal letterHeight = h * 0.13;
        // Capitals are 14 units tall, so a card 140 high gets an 18.2 high letter at scale 1.3.
        const qreal scale = letterHeight / 14.0;
        for (int corner = 0; corner < 2; ++corner) {
            p.save();
            p.translate(card.center());
            // Turning half a circle about the card's centre lets the second pass reuse the top
            // left offsets for an upside-down index at the bottom right.
            p.rotate(corner * 180);
            p.translate(-w / 2 + w * 0.1, -h / 2 + h * 0.06);
            QTransform t;
            t.scale(scale, scale);
            p.fillPath(t.map(a.outline), ink);
            drawPip(p, suit, QPointF(a.width * scale / 2, letterHeight + h * 0.08), h * 0.1, ink);
            p.restore();
        }
    }
    p.restore();
}

}  // namespace aboutart
