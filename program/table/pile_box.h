// A paint box: a rectangle of the table window that draws one card area and
// reports presses, moves and clicks on it.
#pragma once

#include <QWidget>
#include <functional>

namespace acesup {

class PileBox : public QWidget {
    Q_OBJECT
public:
    PileBox(const QString& name, int pile, QWidget* parent);

    // The pile the box shows, by its index in the piles.
    int pile = 0;

    std::function<void(QPainter&)> onPaint;
    std::function<void(PileBox*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> onMouseDown;
    std::function<void(PileBox*)> onMouseMove;
    // The left button released over the box it went down on; the second
    // press of a double click is no click.
    std::function<void(PileBox*)> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void reportPress(QMouseEvent* event);

    bool leftDown_ = false;
};

}  // namespace acesup
