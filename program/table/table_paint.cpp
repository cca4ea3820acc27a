// Drawing the table: six card areas on green, from the piles and the card
// image set, and the faces thrown over a won table.
#include <QPainter>
#include <algorithm>

#include "program/table/pile_box.h"
#include "program/table/scatter_layer.h"
#include "program/table/table_geometry.h"
#include "program/table/table_window.h"

namespace acesup {

using namespace geometry;

namespace {

constexpr int HintFrameWidth = 4;

}  // namespace

// A bitmap of the set, in the drawing that suits the pixels painted: the
// painter's scale is the device's pixel ratio, also when the area is
// rendered into a picture of another ratio.
void TableWindow::drawBitmap(QPainter& painter, const QImage* image, int x, int y)
{
    if (image && !image->isNull())
        painter.drawImage(x, y, images_.forRatio(*image, painter.deviceTransform().m11()));
}

void TableWindow::drawBitmap(QPainter& painter, const CardBitmap& bitmap, int x, int y)
{
    drawBitmap(painter, bitmap ? &*bitmap : nullptr, x, y);
}

void TableWindow::repaintTable()
{
    showStatus();
    for (QWidget* area : cardAreas()) {
        scatter_->clearArea(area->geometry());
        area->update();
    }
}

// One area: green, then its marker, then its cards from the bottom up, each
// whole and cut at the area's edge. Cards that would lie wholly outside are
// skipped; the picture is the same.
void TableWindow::paintArea(PileBox* box, QPainter& painter)
{
    const int w = box->width();
    const int h = box->height();
    painter.fillRect(0, 0, w, h, QColor(TableGreen));
    if (box == stockBox_) {
        drawBitmap(painter, images_.StockBaseBitmap, 0, 0);
        const int count = round_.pile(StockPile).count();
        for (int i = 0; i < count && StockStep * i < h; ++i)
            drawBitmap(painter, images_.BackBitmap, 0, StockStep * i);
        paintHintMark(box, painter);
        return;
    }
    if (box == discardRow_) {
        const CardList& discards = round_.pile(DiscardPile);
        for (int i = 0; i < discards.count() && DiscardStep * i < w; ++i) {
            const TCard c = discards.at(i);
            drawBitmap(painter, images_.face(c.Rank, c.Suit), DiscardStep * i, 0);
        }
        return;
    }
    drawBitmap(painter, images_.EmptyPileBitmap, 0, 0);
    const CardList& pile = round_.pile(box->pile);
    for (int i = 0; i < pile.count() && TableauStep * i < h; ++i) {
        const TCard c = pile.at(i);
        drawBitmap(painter, images_.face(c.Rank, c.Suit), 0, TableauStep * i);
    }
    paintHintMark(box, painter);
}

// The hint's frame round the top card of a pile or the stock, or round an
// empty pile, inside the card so that no neighbour covers it.
void TableWindow::paintHintMark(PileBox* box, QPainter& painter)
{
    if (std::find(hintMarks_.begin(), hintMarks_.end(), box->pile) == hintMarks_.end())
        return;
    const int count = round_.pile(box->pile).count();
    const int step = box == stockBox_ ? StockStep : TableauStep;
    const int top = std::max(0, step * (count - 1));
    QPen pen(QColor(255, 215, 0));
    pen.setWidth(HintFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = HintFrameWidth / 2;
    painter.drawRect(QRect(inset, top + inset, CardWidth - HintFrameWidth, CardHeight - HintFrameWidth));
}

// One step of the celebration: a random face at a random place of the
// window, drawn from the game's generator in this order.
void TableWindow::onCelebrationTick()
{
    const QRect outer = frameGeometry();
    Generator& generator = round_.generator();
    const uint32_t suit = generator.RandomBelow(4);
    const uint32_t rank = generator.RandomBelow(13);
    const uint32_t y = generator.RandomBelow(uint32_t(std::max(1, outer.height())));
    const uint32_t x = generator.RandomBelow(uint32_t(std::max(1, outer.width())));
    if (const QImage* face = images_.face(int(rank), int(suit) + 1))
        scatter_->drawFace(images_.forRatio(*face, scatter_->devicePixelRatio()), QPoint(int(x), int(y)));
}

}  // namespace acesup
