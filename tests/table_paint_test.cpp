// What the table shows, pixel by pixel, from the piles and the card images.
#include <QFileInfo>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/formats/resource_names.h"
#include "program/table/pile_box.h"
#include "tests/support/pictures.h"
#include "tests/support/positions.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

const QRgb Green = qRgb(0, 128, 0);

QImage ownBitmap(const std::string& name)
{
    return DeckModule::own()->loadBitmap(QString::fromStdString(name)).convertToFormat(QImage::Format_RGB32);
}

QImage face(const char* card)
{
    TCard c;
    EXPECT_TRUE(parseCardText(card, c));
    return ownBitmap(CardResourceName(c.Rank, c.Suit));
}

// A sound that waits holds up the event loop; this one lets a test look at
// the screen as each such sound begins.
class ScreenWatchingSound : public FakeSound {
public:
    std::function<void(const QString&)> onWait;

    void play(const QString& file, SoundMode mode) override
    {
        if (mode.timing == SoundMode::WaitForEnd && onWait)
            onWait(file);
        FakeSound::play(file, mode);
    }
};

class PaintTest : public TableTest {
protected:
    PaintTest() { platform_ = std::make_unique<Platform>(Platform{dialogs, shell, waitingSound, clock, *recorder_}); }

    TableWindow& show(std::vector<std::string> args = {"1"})
    {
        notFirstRun();
        TableWindow& t = start(std::move(args));
        t.show();
        QApplication::processEvents();
        return t;
    }
    void resizeClient(int w, int h)
    {
        table->resize(w, h + table->height() - table->client()->height());
        QApplication::processEvents();
        ASSERT_EQ(table->client()->size(), QSize(w, h));
    }
    // The client area as the window shows it once every scheduled repaint
    // is done.
    QImage shot()
    {
        QApplication::processEvents();
        return onScreen();
    }
    // The client area as the window shows it now, read from the window's
    // own pixels: nothing is painted for it.
    QImage onScreen() const
    {
        const QImage window = table->screen()->grabWindow(table->winId()).toImage();
        const QRect client(table->client()->mapTo(table.get(), QPoint(0, 0)), table->client()->size());
        return window.copy(client).convertToFormat(QImage::Format_RGB32);
    }
    QImage area(QWidget* box, const QRect& r = {})
    {
        const QRect g = box->geometry();
        return shot().copy(r.isNull() ? g : r.translated(g.topLeft()));
    }
    static int pixelsNot(QRgb colour, const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != colour;
        return count;
    }
    static bool allGreen(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != Green)
                    return false;
        return true;
    }

    ScreenWatchingSound waitingSound;
};

TEST_F(PaintTest, NewDeal)
{
    TableWindow& t = show({"1"});
    const char* tops[] = {"9H", "QS", "2S", "6C"};
    for (int p = 0; p < 4; ++p) {
        PileBox* box = t.pileBox(p);
        EXPECT_EQ(box->geometry(), QRect(71 * p, 0, 71, 288));
        EXPECT_TRUE(samePicture(area(box, {0, 0, 71, 96}), face(tops[p]))) << p;
        EXPECT_TRUE(allGreen(area(box, {0, 96, 71, 192})));
    }
    // 48 backs in 4-pixel steps: each row shows the top rows of the last
    // back that reaches it; the last, at y = 188, shows whole.
    EXPECT_EQ(t.stockBox()->geometry(), QRect(414, 0, 71, 288));
    const QImage stock = area(t.stockBox());
    const QImage back = ownBitmap(BackResourceName(int(t.cardImages().CardBackIndex)));
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 71; ++x) {
            const QRgb expected = y < 188 ? back.pixel(x, y % 4) : y < 284 ? back.pixel(x, y - 188) : Green;
            ASSERT_EQ(stock.pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(t.discardRow()->geometry(), QRect(0, 288, 485, 96));
    EXPECT_TRUE(allGreen(area(t.discardRow())));
    EXPECT_EQ(t.statusLine()->geometry(), QRect(0, 384, 485, 30));
}

TEST_F(PaintTest, EmptyPilesShowTheirMarkers)
{
    show();
    setPosition("A: 5C | C: 7D");
    EXPECT_TRUE(samePicture(area(table->pileBox(1), {0, 0, 71, 96}), ownBitmap("CARD02")));
    EXPECT_TRUE(allGreen(area(table->pileBox(1), {0, 96, 71, 20})));
    EXPECT_TRUE(samePicture(area(table->stockBox(), {0, 0, 71, 96}), ownBitmap("CARD01")));
    EXPECT_TRUE(allGreen(area(table->discardRow())));
}

// At the design size a pile of 13 cards shows whole, its top card at y = 192;
// made lower, the area cuts it at its edge.
TEST_F(PaintTest, ThirteenCardPileShowsWholeAndIsCutAtTheAreaEdge)
{
    show();
    setPosition("A: 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC AH");
    const char* cards[] = {"2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC", "QC", "KC", "AH"};
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(samePicture(area(table->pileBox(0), {0, 16 * i, 71, 16}), face(cards[i]).copy(0, 0, 71, 16)))
            << i;
    EXPECT_TRUE(samePicture(area(table->pileBox(0), {0, 192, 71, 96}), face("AH")));
    resizeClient(485, 242);
    EXPECT_EQ(table->pileBox(0)->height(), 116);
    EXPECT_TRUE(samePicture(area(table->pileBox(0), {0, 96, 71, 16}), face("8C").copy(0, 0, 71, 16)));
    EXPECT_TRUE(samePicture(area(table->pileBox(0), {0, 112, 71, 4}), face("9C").copy(0, 0, 71, 4)));
}

TEST_F(PaintTest, DiscardRowIsCutAtTheRightEdgeAndShowsMoreWhenWider)
{
    show();
    const char* ranks = "23456789TJQK";
    auto discards = [&](int count) {
        std::string text = "discard:";
        for (int i = 0; i < count; ++i)
            text += std::string(" ") + ranks[i % 12] + "CDHS"[i / 12];
        return text;
    };
    setPosition(discards(27).c_str());  // the last, card 26, at x = 416: cut
    EXPECT_TRUE(samePicture(area(table->discardRow(), {416, 0, 69, 96}), face("4H").copy(0, 0, 69, 96)));
    setPosition(discards(32).c_str());  // card 30 at x = 480 shows 5 columns, card 31 none
    EXPECT_TRUE(samePicture(area(table->discardRow(), {464, 0, 16, 96}), face("7H").copy(0, 0, 16, 96)));
    EXPECT_TRUE(samePicture(area(table->discardRow(), {480, 0, 5, 96}), face("8H").copy(0, 0, 5, 96)));
    resizeClient(600, 414);
    EXPECT_EQ(table->stockBox()->geometry(), QRect(529, 0, 71, 288));
    EXPECT_TRUE(samePicture(area(table->discardRow(), {480, 0, 16, 96}), face("8H").copy(0, 0, 16, 96)));
    EXPECT_TRUE(samePicture(area(table->discardRow(), {496, 0, 71, 96}), face("9H")));
    EXPECT_TRUE(allGreen(area(table->discardRow(), {567, 0, 33, 96})));
}

TEST_F(PaintTest, LibraryWithoutAFaceShowsTheCardBeneath)
{
    changeStore([&](SettingsKey& key) {
        writeString(key, "DeckDLL", DECK_FIXTURE_DIR "/no_face.car");
    });
    show();
    EXPECT_FALSE(table->cardImages().deckModule->isOwn());
    const QImage fromLibrary =
        table->cardImages().deckModule->loadBitmap(QStringLiteral("CARD10")).convertToFormat(QImage::Format_RGB32);
    setPosition("A: AC QH | discard: 2C QH");  // the library has no Queen of Hearts
    EXPECT_TRUE(samePicture(area(table->pileBox(0), {0, 0, 71, 96}), fromLibrary));
    EXPECT_TRUE(allGreen(area(table->pileBox(0), {0, 96, 71, 20})));
    EXPECT_TRUE(allGreen(area(table->discardRow(), {71, 0, 32, 96})));
}

TEST_F(PaintTest, LibraryWithoutTheChosenBackShowsTheStockBase)
{
    changeStore([&](SettingsKey& key) {
        writeString(key, "DeckDLL", DECK_FIXTURE_DIR "/no_back7.car");
        writeDword(key, "CardBack", 7);
    });
    show();
    const QImage base =
        table->cardImages().deckModule->loadBitmap(QStringLiteral("CARD01")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(table->round().pile(StockPile).count(), 48);
    EXPECT_TRUE(samePicture(area(table->stockBox(), {0, 0, 71, 96}), base));
}

TEST_F(PaintTest, DeckSettingThatCannotBeUsedGivesTheOwnPictures)
{
    QFile junk(workPath("junk.car"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("MZ not really a library");
    junk.close();
    for (QString path : {workPath("junk.car"), workPath("gone.car"), work_.path()}) {
        changeStore([&](SettingsKey& key) {
            writeString(key, "DeckDLL", path.toStdString());
        });
        show();
        EXPECT_TRUE(table->cardImages().deckModule->isOwn()) << path.toStdString();
        EXPECT_TRUE(samePicture(area(table->pileBox(0), {0, 0, 71, 96}), face("9H")));
    }
}

TEST_F(PaintTest, CustomBackFileIsTheBack)
{
    QImage custom(71, 96, QImage::Format_RGB888);
    custom.fill(qRgb(200, 10, 100));
    ASSERT_TRUE(custom.save(gamePath("AcesUp.bac"), "BMP"));
    show();
    EXPECT_EQ(area(table->stockBox(), {0, 112, 71, 4}).pixel(5, 2), qRgb(200, 10, 100));

    QFile bad(gamePath("AcesUp.bac"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    dialogs.messages.clear();
    show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Bitmap image is not valid.");
    EXPECT_EQ(area(table->stockBox(), {0, 0, 71, 96}).pixel(35, 2),
              ownBitmap(BackResourceName(int(table->cardImages().CardBackIndex))).pixel(35, 2));
}

// A won table throws faces over all but the status line; a repaint clears
// the card areas but not the window's background.
TEST_F(PaintTest, CelebrationFacesStayOnTheBackground)
{
    TableWindow& t = show();
    EXPECT_FALSE(t.celebrationTimer()->isActive());
    EXPECT_EQ(t.celebrationTimer()->interval(), 100);
    // One tick: suit, rank, y, x from the game's generator, in this order.
    Generator g = t.round().generator();
    const int suit = int(g.RandomBelow(4)), rank = int(g.RandomBelow(13));
    const int y = int(g.RandomBelow(uint32_t(t.frameGeometry().height())));
    const int x = int(g.RandomBelow(uint32_t(t.frameGeometry().width())));
    t.onCelebrationTick();
    EXPECT_EQ(t.round().generator().GeneratorSeed, g.GeneratorSeed);
    const QImage expected = ownBitmap(CardResourceName(rank, suit + 1));
    const QImage first = shot();
    const QRect covers(0, 0, first.width(), t.statusLine()->y());
    for (int dy = 0; dy < 96; dy += 7) {
        for (int dx = 0; dx < 71; dx += 5) {
            if (covers.contains(x + dx, y + dy)) {
                ASSERT_EQ(first.pixel(x + dx, y + dy), expected.pixel(dx, dy)) << dx << "," << dy;
            }
        }
    }

    for (int i = 0; i < 300; ++i)
        t.onCelebrationTick();
    const QImage before = shot();
    const QRect gap(290, 30, 110, 80);  // white background between the piles and the stock
    bool covered = false;
    for (int gy = gap.top(); gy <= gap.bottom(); ++gy)
        for (int gx = gap.left(); gx <= gap.right(); ++gx)
            covered = covered || before.pixel(gx, gy) != qRgb(255, 255, 255);
    EXPECT_TRUE(covered);
    t.repaintTable();
    const QImage after = shot();
    EXPECT_TRUE(samePicture(after.copy(0, 0, 71, 96), face("9H")));
    EXPECT_TRUE(allGreen(after.copy(t.discardRow()->geometry())));
    EXPECT_TRUE(samePicture(after.copy(gap), before.copy(gap)));
}

// The faces lie over the card areas and the background, never over the
// status line; drawing new ones repaints the areas beneath without taking
// the earlier ones away.
TEST_F(PaintTest, CelebrationFacesNeverCoverTheStatusLine)
{
    TableWindow& t = show();
    t.clockTimer()->stop();
    const QRect status = t.statusLine()->geometry();
    const QImage statusBefore = shot().copy(status);
    for (int i = 0; i < 300; ++i) {
        t.onCelebrationTick();
        QApplication::processEvents();
    }
    const QImage after = shot();
    EXPECT_TRUE(samePicture(after.copy(status), statusBefore));
    // 300 faces leave few pixels of the empty discard row green.
    EXPECT_GT(pixelsNot(Green, after.copy(t.discardRow()->geometry())), 71 * 96);
}

// A repaint of part of a card area, as the window system or a control
// above it asks for, clears the faces over that part only.
TEST_F(PaintTest, RepaintOfPartOfACardAreaClearsTheFacesThere)
{
    TableWindow& t = show();
    for (int i = 0; i < 300; ++i)
        t.onCelebrationTick();
    const QRect row = t.discardRow()->geometry();
    ASSERT_GT(pixelsNot(Green, shot().copy(row.adjusted(0, 0, -300, 0))), 0);
    ASSERT_GT(pixelsNot(Green, shot().copy(row.adjusted(200, 0, 0, 0))), 0);

    t.discardRow()->update(0, 0, 200, row.height());
    const QImage after = shot();
    EXPECT_TRUE(allGreen(after.copy(row.adjusted(0, 0, -(row.width() - 200), 0))));
    EXPECT_GT(pixelsNot(Green, after.copy(row.adjusted(200, 0, 0, 0))), 0);

    // The faces are gone, not hidden: another repaint brings none back.
    t.discardRow()->repaint();
    EXPECT_TRUE(allGreen(onScreen().copy(row)));
}

// A waiting sound holds up every scheduled repaint, so the table is painted
// first: as the end-of-game sound begins, the window shows the last move
// and the status line as they are.
TEST_F(PaintTest, TheLastMoveIsOnScreenBeforeAWaitingSound)
{
    std::string discards = " | discard:";
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank < RankCount; ++rank)
            if (makeCard(rank, suit) != makeCard(1, 1))
                discards += " " + cardText(makeCard(rank, suit));
    const struct {
        const char* sound;
        std::string position;
        int pile;
        const char* topAfter;
    } cases[] = {
        {"lose.wav", "A: 2C | B: 3D | C: 4H 5S | D: 6S", PileC, "4H"},
        {"winner.wav", "A: AC | B: AD 2C | C: AH | D: AS" + discards, PileB, "AD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        TableWindow& t = show();
        setPosition(c.position.c_str());
        shot();
        t.statusLine()->setText(QStringLiteral("Cards Left:0 Draws Left:0 Duration:0 days, 00:00:07"));
        QImage atSound;
        QString heard;
        waitingSound.onWait = [&](const QString& file) {
            heard = QFileInfo(file).fileName();
            atSound = onScreen();
        };
        PileBox* box = t.pileBox(c.pile);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(1, 50));
        ASSERT_EQ(heard, c.sound);
        EXPECT_TRUE(samePicture(atSound.copy(box->geometry().x(), 0, 71, 96), face(c.topAfter)));
        const CardList& discarded = t.round().pile(DiscardPile);
        const QRect lastDiscard(16 * (discarded.count() - 1), t.discardRow()->y(), 16, 96);
        if (lastDiscard.right() < t.discardRow()->width()) {
            EXPECT_TRUE(samePicture(atSound.copy(lastDiscard),
                                    face(cardText(discarded.top()).c_str()).copy(0, 0, 16, 96)));
        }
        const QImage status = t.statusLine()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(samePicture(atSound.copy(t.statusLine()->geometry()), status));
        waitingSound.onWait = nullptr;
    }
}

}  // namespace
}  // namespace acesup
