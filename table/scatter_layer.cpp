/*
 * Collects card faces in one transparent picture laid over the window and paints that picture in
 * paintEvent. drawFace makes the picture on first use, and anew when the widget's size or pixel
 * ratio has changed; clearArea wipes a rectangle and clearAll drops everything. Each change ends
 * in update(), which asks for the repaint that shows it.
 */
#include "table/scatter_layer.h"

#include <QPaintEvent>
#include <QPainter>

namespace acesup {

ScatterLayer::ScatterLayer(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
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
        // At ratio 2 a 400 x 300 widget gets an 800 x 600 image, still painted in widget
        // coordinates.
        layer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        layer_.fill(Qt::transparent);
    }
    QPainter painter(&layer_);
    painter.drawImage(at, face);
    empty_ = false;
    update(QRect(at, face.deviceIndependentSize().toSize()));
}

void ScatterLayer::clearArea(const QRect& area)
{
    if (empty_ || layer_.isNull())
        return;
    QPainter painter(&layer_);
    // Painting a transparent colour in the default mode would change nothing; Clear mode erases
    // the pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(area, Qt::transparent);
    update(area);
}

void ScatterLayer::clearAll()
{
    layer_ = QImage();
    empty_ = true;
    update();
}

void ScatterLayer::paintEvent(QPaintEvent* event)
{
    if (empty_ || layer_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(0, 0, layer_);
}

// The window was repainted whole at its new size.
void ScatterLayer::resizeEvent(QResizeEvent*)
{
    clearAll();
}

}  // namespace acesup
