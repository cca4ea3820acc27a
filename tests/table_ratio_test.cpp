// The table on screens of any pixel ratio: each card area shows the picture
// drawn for that ratio, pixel for pixel; pictures from a deck library or the
// player's own back are scaled from 1x.
#include <QLabel>
#include <QApplication>
#include <cmath>
#include <QFile>
#include <QScrollBar>

#include "core/formats/resource_names.h"
#include "program/dialogs/change_deck_dialog.h"
#include "program/table/hint_cursor.h"
#include "program/table/pile_box.h"
#include "program/table/scatter_layer.h"
#include "tests/support/pictures.h"
#include "tests/support/positions.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The program's own picture as a screen of this ratio should show it: the
// drawing for 1x, 2x or 3x, and for 1.5 the 2x drawing brought down
// smoothly to 107 x 144 (a device pixel wider than 71 x 1.5 rather than a gap).
QImage ownPicture(const std::string& name, qreal ratio)
{
    const QString file = QString::fromStdString(name);
    if (ratio == 1)
        return rgb(QImage(":/cards/" + file + ".bmp"));
    EXPECT_TRUE(registerCardPictures(2) && registerCardPictures(3));
    if (ratio == 1.5)
        return rgb(QImage(":/cards-2x/" + file + ".png"))
            .scaled(107, 144, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return rgb(QImage(QStringLiteral(":/cards-%1x/").arg(int(ratio)) + file + ".png"));
}

// A 1x picture from elsewhere: repeated pixels at whole ratios, smooth at others.
QImage scaledPicture(const QImage& oneX, qreal ratio)
{
    if (ratio == 1.5)
        return rgb(oneX).scaled(107, 144, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return rgb(oneX).scaled(oneX.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A card of the table: its picture, its place in the client area, the area
// it lies in, and how much of it the cards over it leave showing (empty:
// all of it).
struct Placed {
    QImage picture;
    QPoint at;
    QRect area;
    QSize shows = {};
};

// Where the logical rectangle lands in device pixels: Qt rounds each edge.
QRect onDevice(const QRect& r, qreal ratio)
{
    return QRect(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                 QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1));
}

testing::AssertionResult shows(const QImage& shot, const Placed& card, qreal ratio)
{
    const QPoint at(qRound(card.at.x() * ratio), qRound(card.at.y() * ratio));
    QRect visible = QRect(at, card.picture.size()) & onDevice(card.area, ratio);
    if (!card.shows.isEmpty())
        visible &= QRect(at, card.shows * ratio);
    return samePicture(shot.copy(visible), card.picture.copy(visible.translated(-at)));
}

class RatioTest : public TableTest {
protected:
    TableWindow& show(const char* position)
    {
        notFirstRun();
        TableWindow& t = start({"1"});
        t.show();
        setPosition(position);
        QApplication::processEvents();
        return t;
    }
    // The widget painted at this device pixel ratio, in device pixels.
    static QImage render(QWidget* widget, qreal ratio)
    {
        QImage image(widget->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        widget->render(&image);
        image.setDevicePixelRatio(1);
        return image;
    }
    QRect area(int pile) const { return table->pileBox(pile)->geometry(); }
};

const qreal Ratios[] = {1, 1.5, 2, 3};

TEST_F(RatioTest, EveryCardAreaShowsThePicturesDrawnForTheRatio)
{
    TableWindow& t = show("A: 2C 3S | B: KH | D: 9D QC AS | stock: 4D 5D 6D 7D | discard: 2H 3H 4H");
    const QRect stock = t.stockBox()->geometry(), discards = t.discardRow()->geometry();
    const std::string back = BackResourceName(int(t.cardImages().CardBackIndex));
    for (qreal ratio : Ratios) {
        SCOPED_TRACE(ratio);
        const QImage shot = render(t.client(), ratio);
        auto own = [ratio](const std::string& name) { return ownPicture(name, ratio); };
        const QSize strip(71, 16), backStrip(71, 4), discardStrip(16, 96);
        const Placed cards[] = {
            {own("CARD11"), {0, 0}, area(0), strip},  // 2C, covered
            {own("CARD42"), {0, 16}, area(0)},        // 3S on top
            {own("CARD3C"), {71, 0}, area(1)},        // KH alone
            {own("CARD02"), {142, 0}, area(2)},       // C empty: its marker
            {own("CARD28"), {213, 0}, area(3), strip},
            {own("CARD1B"), {213, 16}, area(3), strip},
            {own("CARD40"), {213, 32}, area(3)},
            {own(back), {414, 0}, stock, backStrip},  // four backs in 4-pixel steps
            {own(back), {414, 8}, stock, backStrip},
            {own(back), {414, 12}, stock},
            {own("CARD31"), {0, discards.y()}, discards, discardStrip},  // discards in 16-pixel steps
            {own("CARD32"), {16, discards.y()}, discards, discardStrip},
            {own("CARD33"), {32, discards.y()}, discards},
        };
        for (const Placed& card : cards)
            EXPECT_TRUE(shows(shot, card, ratio)) << card.at.x() << "," << card.at.y();
    }
}

TEST_F(RatioTest, EmptyStockShowsItsBaseAtEveryRatio)
{
    TableWindow& t = show("A: 2C");
    for (qreal ratio : Ratios) {
        SCOPED_TRACE(ratio);
        EXPECT_TRUE(shows(render(t.client(), ratio), {ownPicture("CARD01", ratio), {414, 0}, t.stockBox()->geometry()},
                          ratio));
    }
}

// A library face and the player's own back exist at 1x only.
TEST_F(RatioTest, LibraryAndCustomPicturesAreScaledFromOneTimes)
{
    changeStore([](SettingsKey& key) { writeString(key, "DeckDLL", DECK_FIXTURE_DIR "/complete.car"); });
    QImage custom(71, 96, QImage::Format_RGB888);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x)
            custom.setPixel(x, y, qRgb(x * 3, y * 2, (x + y) % 2 ? 255 : 0));  // fine detail that scaling shows
    ASSERT_TRUE(custom.save(gamePath("AcesUp.bac"), "BMP"));
    TableWindow& t = show("A: AC | stock: 4D");
    ASSERT_FALSE(t.cardImages().deckModule->isOwn());
    const QImage face = t.cardImages().deckModule->loadBitmap(QStringLiteral("CARD10"));
    for (qreal ratio : Ratios) {
        SCOPED_TRACE(ratio);
        const QImage shot = render(t.client(), ratio);
        EXPECT_TRUE(shows(shot, {scaledPicture(face, ratio), {0, 0}, area(0)}, ratio));
        EXPECT_TRUE(shows(shot, {scaledPicture(custom, ratio), {414, 0}, t.stockBox()->geometry()}, ratio));
    }
}

// The Change Deck dialog previews the back named by its scroll bar.
TEST_F(RatioTest, BackPreviewIsDrawnForTheRatio)
{
    show("A: 2C");
    auto* wnd = new ChangeDeckDialog(table.get(), *table);
    table->setChangeDeckDialog(wnd);
    wnd->backScroller()->setValue(5);
    for (qreal ratio : Ratios) {
        SCOPED_TRACE(ratio);
        const QImage shot = render(wnd, ratio);
        EXPECT_TRUE(shows(shot, {ownPicture("BACK5", ratio), {0, 0}, {0, 0, 71, 96}}, ratio));
    }
}

// On the screen itself, at its own ratio: 1 in the plain test run; ctest
// runs these again with QT_SCALE_FACTOR 2 and 1.5.
class ScreenRatioTest : public RatioTest {
protected:
    // The window's ratio, which must be the one asked for.
    static qreal ratioOf(const QWidget& window)
    {
        const qreal ratio = window.devicePixelRatio();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        return ratio;
    }
};

TEST_F(ScreenRatioTest, TableOnScreenShowsThePicturesForItsRatio)
{
    TableWindow& t = show("A: 2C 3S | stock: 4D");
    const qreal ratio = ratioOf(t);
    const QImage shot = rgb(t.client()->grab().toImage());
    ASSERT_EQ(shot.size(), t.client()->size() * ratio);
    const std::string back = BackResourceName(int(t.cardImages().CardBackIndex));
    EXPECT_TRUE(shows(shot, {ownPicture("CARD11", ratio), {0, 0}, area(0), {71, 16}}, ratio));
    EXPECT_TRUE(shows(shot, {ownPicture("CARD42", ratio), {0, 16}, area(0)}, ratio));
    EXPECT_TRUE(shows(shot, {ownPicture(back, ratio), {414, 0}, t.stockBox()->geometry()}, ratio));
    if (ratio == 1) {
        EXPECT_EQ(t.cardImages().renditionsMade(), 0) << "a start at ratio 1 makes no larger pictures";
    }
}

TEST_F(ScreenRatioTest, CelebrationThrowsFacesDrawnForTheRatio)
{
    TableWindow& t = show("A: 2C");
    const qreal ratio = ratioOf(t);
    Generator g = t.round().generator();  // the tick's draws: suit, rank, y, x
    const int suit = int(g.RandomBelow(4)) + 1, rank = int(g.RandomBelow(13));
    const int y = int(g.RandomBelow(uint32_t(t.frameGeometry().height())));
    const int x = int(g.RandomBelow(uint32_t(t.frameGeometry().width())));
    t.onCelebrationTick();
    // The layer of faces alone, as it is drawn over the table: grabbing the
    // client would paint the card areas afresh, and that clears the faces.
    // Faces never cover the status line.
    auto* layer = t.findChild<ScatterLayer*>();
    ASSERT_TRUE(layer);
    QImage faces(layer->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    faces.setDevicePixelRatio(ratio);
    faces.fill(Qt::transparent);
    layer->render(&faces, QPoint(), QRegion(), QWidget::DrawChildren);
    faces.setDevicePixelRatio(1);
    const QImage shot = rgb(faces);
    const QRect thrownOver(0, 0, t.client()->width(), t.statusLine()->y());
    EXPECT_TRUE(shows(shot, {ownPicture(CardResourceName(rank, suit), ratio), {x, y}, thrownOver}, ratio));
    EXPECT_EQ(t.cardImages().renditionsMade() == 0, ratio == 1);
}

// Over a pile whose top card can go, the pointer is the program's up arrow,
// as large as the usual pointer and as sharp as the screen.
TEST_F(ScreenRatioTest, HintCursorIsDrawnAtTheRatio)
{
    TableWindow& t = show("A: 5H 2H | B: 9H | C: KC");
    const qreal ratio = ratioOf(t);
    moveOver(t.pileBox(0));
    const QCursor cursor = t.pileBox(0)->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QPixmap arrow = cursor.pixmap();
    EXPECT_EQ(arrow.cacheKey(), hintCursor(ratio).pixmap().cacheKey());
    EXPECT_EQ(arrow.devicePixelRatio(), ratio);
    const int side = int(std::ceil(HintCursorSize * ratio));
    ASSERT_EQ(arrow.size(), QSize(side, side));
    const QImage picture = arrow.toImage().convertToFormat(QImage::Format_ARGB32);
    const auto at = [&](double x, double y) { return picture.pixel(int(x * ratio), int(y * ratio)); };
    EXPECT_EQ(at(12, 8), qRgb(0, 0, 0)) << "the head";
    EXPECT_EQ(at(12, 20), qRgb(0, 0, 0)) << "the shaft";
    EXPECT_EQ(qAlpha(at(2, 20)), 0) << "beside the shaft";
    EXPECT_EQ(qAlpha(at(20, 3)), 0) << "beside the head";
    moveOver(t.pileBox(2));  // KC cannot go
    EXPECT_EQ(t.pileBox(2)->cursor().shape(), Qt::ArrowCursor);
}

// The own pictures come drawn at 1x, 2x and 3x; others at 1x only.
TEST(Rendition, EachRatioTakesTheNearestDrawing)
{
    using R = Rendition;
    const struct {
        qreal ratio;
        R own, other;
    } cases[] = {
        {1, {1, R::AsDrawn}, {1, R::AsDrawn}},
        {0.75, {1, R::AsDrawn}, {1, R::AsDrawn}},
        {1.25, {2, R::Smoothly}, {1, R::Smoothly}},
        {1.5, {2, R::Smoothly}, {1, R::Smoothly}},
        {2, {2, R::AsDrawn}, {1, R::WholePixels}},
        {2.5, {3, R::Smoothly}, {1, R::Smoothly}},
        {3, {3, R::AsDrawn}, {1, R::WholePixels}},
        {3.5, {3, R::Smoothly}, {1, R::Smoothly}},
        {4, {2, R::WholePixels}, {1, R::WholePixels}},
        {5, {3, R::Smoothly}, {1, R::WholePixels}},
        {6, {3, R::WholePixels}, {1, R::WholePixels}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(renditionFor(c.ratio, true), c.own) << c.ratio;
        EXPECT_EQ(renditionFor(c.ratio, false), c.other) << c.ratio;
    }
}

}  // namespace
}  // namespace acesup
