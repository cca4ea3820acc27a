#include "program/table/scatter_layer.h"

#include <QPaintEvent>
#include <QPainter>

namespace acesup {

ScatterLayer::ScatterLayer(QWidget* parent, std::initializer_list<QWidget*> cardAreas)
    : QWidget(parent), cardAreas_(cardAreas)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* area : cardAreas_)
        area->installEventFilter(this);
}

// The layer holds device pixels at the window's pixel ratio, and the face
// comes drawn for that ratio.
void ScatterLayer::drawFace(const QImage& face, QPoint at)
{
    if (face.isNull())
        return;
    const qreal ratio = devicePixelRatio();
    if (layer_.isNull() || layerSize_ != size() || layer_.devicePixelRatio() != ratio) {
        layerSize_ = size();
        layer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        layer_.fill(Qt::transparent);
        faces_ = QRegion();
        unshown_ = QRegion();
    }
    QPainter painter(&layer_);
    painter.drawImage(at, face);
    const QRect drawn = QRect(at, face.deviceIndependentSize().toSize()) & rect();
    faces_ += drawn;
    unshown_ += drawn;
    update(drawn);
}

void ScatterLayer::clearArea(const QRegion& area)
{
    const QRegion cleared = area.translated(-pos()) & faces_;
    if (cleared.isEmpty())
        return;
    QPainter painter(&layer_);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& r : cleared)
        painter.fillRect(r, Qt::transparent);
    faces_ -= cleared;
    unshown_ -= cleared;
    update(cleared);
}

void ScatterLayer::clearAll()
{
    layer_ = QImage();
    faces_ = QRegion();
    unshown_ = QRegion();
    update();
}

// Sees every paint of a card area before it is drawn; only the part that is
// not just the showing of new faces is a repaint of the table.
bool ScatterLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !faces_.isEmpty()) {
        const auto* area = static_cast<QWidget*>(watched);
        const QRegion painted = static_cast<QPaintEvent*>(event)->region().translated(area->pos());
        clearArea(painted - unshown_.translated(pos()));
    }
    return false;
}

void ScatterLayer::paintEvent(QPaintEvent* event)
{
    unshown_ -= event->region();
    if (faces_.isEmpty() || layer_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, layer_);
}

// The window was repainted whole at its new size.
void ScatterLayer::resizeEvent(QResizeEvent*)
{
    clearAll();
}

}  // namespace acesup
