// The maker's banner for the About box. The box shows it squeezed into a
// 527 x 201 band, so everything is drawn in band coordinates and stretched to
// the stored 528 x 374: on screen the shapes come out in their true proportions.
// The box lays two captions over the right-hand part (a yellow one at
// 288,144-521,166 and an aqua one at 280,40-521,62), so that part stays plain
// dark felt.
#include "art.h"
#include "shapes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace aboutart {

namespace {

constexpr int BannerWidth = 528;
constexpr int BannerHeight = 374;
constexpr qreal BandWidth = 527;
constexpr qreal BandHeight = 201;

const QColor Gold(232, 186, 72);
const QColor DarkGold(150, 104, 28);

void drawFelt(QPainter& p)
{
    QRadialGradient felt(QPointF(150, 105), 420);
    felt.setColorAt(0, QColor(46, 142, 72));
    felt.setColorAt(0.35, QColor(26, 108, 52));
    felt.setColorAt(0.75, QColor(12, 70, 34));
    felt.setColorAt(1, QColor(8, 50, 24));
    p.fillRect(QRectF(0, 0, BandWidth, BandHeight), felt);
}

void drawFrame(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(DarkGold, 2.2));
    p.drawRoundedRect(QRectF(5, 5, BandWidth - 10, BandHeight - 10), 9, 9);
    p.setPen(QPen(Gold, 0.9));
    p.drawRoundedRect(QRectF(9.5, 9.5, BandWidth - 19, BandHeight - 19), 6, 6);
}

// "Quorlane" in gold, leaning a little, with a shadow and a dark edge.
void drawTitle(QPainter& p)
{
    const Lettering title = letter("Quorlane", 2.6);
    const qreal scale = 2.5;
    QTransform place;
    place.translate(28, 34);
    place.scale(scale, scale);
    place.shear(-0.16, 0);
    place.translate(2.5, 0);  // room for the lean
    const QPainterPath outline = place.map(title.outline);

    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 4; i >= 1; --i)
        p.fillPath(outline.translated(1.0 * i, 1.2 * i), QColor(0, 0, 0, 40));
    QLinearGradient gold(0, outline.boundingRect().top(), 0, outline.boundingRect().bottom());
    gold.setColorAt(0, QColor(255, 246, 196));
    gold.setColorAt(0.45, QColor(244, 200, 84));
    gold.setColorAt(0.55, QColor(220, 164, 48));
    gold.setColorAt(1, QColor(156, 98, 20));
    p.setBrush(gold);
    p.setPen(QPen(QColor(70, 40, 6), 1.1));
    p.drawPath(outline);
    p.restore();
}

// A gold rule under the title with the four suits on it.
void drawSuitRule(QPainter& p)
{
    const qreal y = 86;
    QLinearGradient fade(26, 0, 262, 0);
    fade.setColorAt(0, QColor(232, 186, 72, 0));
    fade.setColorAt(0.2, Gold);
    fade.setColorAt(0.8, Gold);
    fade.setColorAt(1, QColor(232, 186, 72, 0));
    p.fillRect(QRectF(26, y - 0.6, 236, 1.2), fade);
    const std::array<Suit, 4> suits = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (size_t i = 0; i < suits.size(); ++i) {
        const QPointF centre(104 + 27 * qreal(i), y);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(12, 62, 30));
        p.drawEllipse(centre, 8.5, 8.5);
        drawPip(p, suits[i], centre, 11, isRed(suits[i]) ? QColor(226, 52, 52) : QColor(250, 248, 240));
    }
}

// The four aces fanned on the felt below the title, spades on top.
void drawAces(QPainter& p)
{
    const std::array<Suit, 4> suits = {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades};
    const std::array<qreal, 4> angles = {-27, -9, 9, 27};
    const qreal h = 64;
    const qreal w = 45;
    const QPointF pivot(144, 246);
    for (size_t i = 0; i < suits.size(); ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(angles[i]);
        const QRectF card(-w / 2, -146, w, h);
        drawCardShadow(p, card, QPointF(2, 2.5));
        drawAce(p, card, suits[i], Corners::Index);
        p.restore();
    }
}

// A quiet ornament between the two captions' places.
void drawCaptionDivider(QPainter& p)
{
    const qreal y = 103;
    QLinearGradient fade(300, 0, 510, 0);
    fade.setColorAt(0, QColor(232, 186, 72, 0));
    fade.setColorAt(0.5, QColor(232, 186, 72, 150));
    fade.setColorAt(1, QColor(232, 186, 72, 0));
    p.fillRect(QRectF(300, y - 0.5, 210, 1.0), fade);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 186, 72, 170));
    QPainterPath lozenge;
    lozenge.moveTo(405, y - 4);
    lozenge.lineTo(410, y);
    lozenge.lineTo(405, y + 4);
    lozenge.lineTo(400, y);
    lozenge.closeSubpath();
    p.drawPath(lozenge);
}

}  // namespace

QImage drawBanner()
{
    QImage image(BannerWidth, BannerHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(BannerWidth / BandWidth, BannerHeight / BandHeight);
    drawFelt(p);
    drawAces(p);
    drawTitle(p);
    drawSuitRule(p);
    drawCaptionDivider(p);
    drawFrame(p);
    p.end();
    return image;
}

}  // namespace aboutart
