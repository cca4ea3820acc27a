#include "program/table/hint_cursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace acesup {

namespace {

// The arrow in the cursor's logical pixels: a broad head on a short shaft,
// its straight edges on whole pixels so that the 1x arrow is crisp.
QPainterPath arrow()
{
    QPainterPath path;
    path.moveTo(12, 2);
    path.lineTo(21, 12);
    path.lineTo(15, 12);
    path.lineTo(15, 22);
    path.lineTo(9, 22);
    path.lineTo(9, 12);
    path.lineTo(3, 12);
    path.closeSubpath();
    return path;
}

constexpr QPoint Tip(12, 1);

QCursor drawn(qreal ratio)
{
    const int side = int(std::ceil(HintCursorSize * ratio - 1e-6));
    QPixmap picture(side, side);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Black with a white rim one pixel wide: it shows on the green table
    // and on the cards alike.
    painter.strokePath(arrow(), QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.fillPath(arrow(), Qt::black);
    painter.end();
    // The X11 platform places the hot spot in the picture's device pixels;
    // the others take it in logical pixels.
    const bool devicePixels = QGuiApplication::platformName() == QLatin1String("xcb");
    const QPoint hotSpot = devicePixels ? (QPointF(Tip) * ratio).toPoint() : Tip;
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

}  // namespace

// Made once for each ratio met; a window rarely changes screens.
QCursor hintCursor(qreal ratio)
{
    if (ratio <= 0)
        ratio = 1;
    static qreal madeFor = 0;
    static QCursor made;
    if (ratio != madeFor) {
        made = drawn(ratio);
        madeFor = ratio;
    }
    return made;
}

}  // namespace acesup
