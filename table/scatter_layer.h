// The faces thrown over a won table. They lie over everything in the window
// until the area under them is painted again.
#pragma once

#include <QImage>
#include <QWidget>

namespace acesup {

class ScatterLayer : public QWidget {
    Q_OBJECT
public:
    explicit ScatterLayer(QWidget* parent);

    void drawFace(const QImage& face, QPoint at);
    // A card area was painted afresh: the faces over it are gone.
    void clearArea(const QRect& area);
    void clearAll();
    bool isEmpty() const { return empty_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage layer_;
    QSize layerSize_;  // the widget's size when the layer was made
    bool empty_ = true;
};

}  // namespace acesup
