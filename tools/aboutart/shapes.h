// Shapes shared by the icon and the banner: suit pips, playing cards and our
// own stroke lettering (no system font is ever used, so the art comes out the
// same on every machine).
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <string_view>

namespace aboutart {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// A suit pip centred on 0,0 and one unit tall.
QPainterPath suitPath(Suit suit);
bool isRed(Suit suit);

// Filled pip of the given height centred on a point.
void drawPip(QPainter& p, Suit suit, QPointF centre, qreal height, const QColor& colour);

// Outline of text drawn with round-ended strokes. Units: capitals are 14 tall,
// the baseline is at y = 14 and the text starts at x = 0. Knows the letters
// "Q", "A", "u", "o", "r", "l", "a", "n", "e" and the space.
struct Lettering {
    QPainterPath outline;
    qreal width = 0;
};
Lettering letter(std::string_view text, qreal strokeWidth);

// What an ace shows in its corners: nothing, a pip alone (for cards too small
// for a legible letter) or the letter A over a pip.
enum class Corners { None, Pip, Index };

// An ace lying face up in the rectangle (before any rotation of the painter):
// white face, thin border, a large centre pip and its corners.
void drawAce(QPainter& p, const QRectF& card, Suit suit, Corners corners);

// Soft shadow under a card-shaped rounded rectangle.
void drawCardShadow(QPainter& p, const QRectF& card, QPointF offset);

}  // namespace aboutart
