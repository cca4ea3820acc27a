#include "program/table/pile_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace acesup {

PileBox::PileBox(const QString& name, int pile, QWidget* parent) : QWidget(parent), pile(pile)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PileBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (onPaint)
        onPaint(painter);
}

void PileBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftDown_ = true;
    reportPress(event);
}

// The second press of a double click is a press of its own, but it does not
// begin a click: a double click on the stock deals once.
void PileBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    leftDown_ = false;
    reportPress(event);
}

void PileBox::reportPress(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(this, event->button(), event->modifiers(), int(event->position().x()),
                    int(event->position().y()));
}

void PileBox::mouseMoveEvent(QMouseEvent*)
{
    if (onMouseMove)
        onMouseMove(this);
}

void PileBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasDown = leftDown_;
    leftDown_ = false;
    if (wasDown && rect().contains(event->position().toPoint()) && onClick)
        onClick(this);
}

}  // namespace acesup
