// The faces thrown over a won table. They lie over the card areas and the
// background (never over the status line, which the layer does not reach)
// until the part of a card area under them is painted again.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace acesup {

class ScatterLayer : public QWidget {
    Q_OBJECT
public:
    // Any repaint of a card area, whole or in part, clears the faces over
    // the part repainted.
    ScatterLayer(QWidget* parent, std::initializer_list<QWidget*> cardAreas);

    void drawFace(const QImage& face, QPoint at);
    // Part of a card area, in the parent's coordinates, was painted afresh:
    // the faces over it are gone.
    void clearArea(const QRegion& area);
    void clearAll();
    bool isEmpty() const { return faces_.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> cardAreas_;
    QImage layer_;
    QSize layerSize_;  // the widget's size when the layer was made
    QRegion faces_;    // where faces lie, in the layer's coordinates
    // Faces drawn but not yet on screen. Showing them repaints the card
    // areas beneath, which is no repaint of the table and clears nothing.
    QRegion unshown_;
};

}  // namespace acesup
