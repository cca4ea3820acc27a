// The table window on the desktop: its colours under any palette, its
// smallest size, its menus' access letters, and the bounds it opens at and
// keeps for the next start.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <set>

#include "program/table/pile_box.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

class TableWindowTest : public TableTest {
protected:
    TableWindowTest() { notFirstRun(); }

    void storeBounds(const char* text)
    {
        changeStore([&](SettingsKey& key) { writeString(key, "WindowBounds", text); });
    }
    std::string storedBounds()
    {
        const auto key = store().read();
        char data[64] = {};
        uint32_t size = sizeof data - 1;
        if (!key || !key->queryValue("WindowBounds", reinterpret_cast<uint8_t*>(data), size))
            return "(none)";
        return data;
    }
    QImage shot() { return table->client()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// A desktop palette of light text on dark faces, as dark themes have.
QPalette darkPalette()
{
    QPalette p;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, QColor(35, 35, 40));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(235, 235, 235));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(200, 200, 200));
    p.setColor(QPalette::Light, QColor(70, 70, 75));
    p.setColor(QPalette::Dark, QColor(10, 10, 10));
    return p;
}

int lightness(QRgb c)
{
    return QColor(c).lightness();
}

// The table's own colours, whether the dark palette was there before the
// window was made or came while it was open.
TEST_F(TableWindowTest, DarkPaletteKeepsTheTableColours)
{
    const QPalette desktop = QApplication::palette();
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "dark before start" : "dark while open");
        if (before)
            QApplication::setPalette(darkPalette());
        TableWindow& t = start({"1"});
        t.show();
        if (!before)
            QApplication::setPalette(darkPalette());
        t.movesLabel()->show();
        QApplication::processEvents();
        const QImage image = shot();

        // The white background between pile D and the stock, below the notice.
        EXPECT_EQ(image.pixel(350, 200), qRgb(255, 255, 255));
        // Green below pile A's one card and in the empty discard row.
        EXPECT_EQ(image.pixel(35, 200), qRgb(0, 128, 0));
        EXPECT_EQ(image.pixel(300, t.discardRow()->y() + 50), qRgb(0, 128, 0));
        // The notice in red.
        const QRect notice = t.movesLabel()->geometry();
        int red = 0;
        for (int y = notice.top(); y <= notice.bottom(); ++y)
            for (int x = notice.left(); x <= notice.right(); ++x) {
                const QColor c(image.pixel(x, y));
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_GT(red, 20);
        // The status line: a light face and dark writing on it.
        const QRect status = t.statusLine()->geometry();
        EXPECT_GT(lightness(image.pixel(status.left() + 5, status.center().y())), 200);
        int dark = 0;
        for (int x = status.left(); x <= status.right(); ++x)
            dark += lightness(image.pixel(x, status.center().y())) < 90;
        EXPECT_GT(dark, 20);
        QApplication::setPalette(desktop);
    }
}

// However small the player makes the window, the piles, the stock, the
// discard row and the whole status line stay in view.
TEST_F(TableWindowTest, MinimumSizeKeepsEverythingInView)
{
    TableWindow& t = start({"1"});
    t.show();
    t.resize(10, 10);
    QApplication::processEvents();
    EXPECT_GE(t.client()->width(), 355);
    EXPECT_EQ(t.client()->height(), 222);
    const QRect area = t.client()->rect();
    for (PileBox* box : {t.pileBox(0), t.pileBox(1), t.pileBox(2), t.pileBox(3), t.stockBox()})
        EXPECT_TRUE(area.contains(box->geometry())) << box->objectName().toStdString();
    EXPECT_GE(t.pileBox(0)->height(), 96);
    EXPECT_GE(t.stockBox()->x(), t.pileBox(3)->geometry().right() + 1);
    EXPECT_EQ(t.discardRow()->height(), 96);
    EXPECT_EQ(t.statusLine()->height(), 30);
    EXPECT_TRUE(area.contains(t.statusLine()->geometry()));
    const QString longest = "Cards Left:48 Draws Left:12 Duration:999 days, 23:59:59";
    EXPECT_LE(t.statusLine()->fontMetrics().horizontalAdvance(longest), t.statusLine()->contentsRect().width());
}

// Every menu and item has one access letter, none shared within its menu.
TEST_F(TableWindowTest, AccessLettersAreUniqueWithinEachMenu)
{
    TableWindow& t = start({"1"});
    auto letter = [](const QString& caption) {
        const qsizetype at = caption.indexOf('&');
        EXPECT_TRUE(at >= 0 && at + 1 < caption.size() && caption.indexOf('&', at + 1) < 0)
            << caption.toStdString();
        return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
    };
    std::set<QChar> menuLetters;
    for (QAction* menu : t.menuBar()->actions()) {
        EXPECT_TRUE(menuLetters.insert(letter(menu->text())).second) << menu->text().toStdString();
        std::set<QChar> itemLetters;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            EXPECT_TRUE(itemLetters.insert(letter(item->text())).second) << item->text().toStdString();
        }
    }
}

// The bounds kept in the store open a plain start; a relaunch line's bounds
// come first; bounds off every screen, or unreadable, leave the design place.
TEST_F(TableWindowTest, KeptBoundsOpenAPlainStart)
{
    const struct {
        const char* kept;  // null: none
        std::vector<std::string> args;
        QRect expected;  // null: the design place and size
    } cases[] = {
        {"100 120 600 500", {"5"}, {100, 120, 600, 500}},
        {"100 120 600 500", {}, {100, 120, 600, 500}},
        {"100 120 600 500", {"/L"}, {100, 120, 600, 500}},
        {"100 120 600 500", {"5", "200", "210", "400", "300"}, {200, 210, 400, 300}},
        {"100 120 600 500", {"5", "200", "x", "400", "300"}, {100, 120, 600, 500}},
        {"-9000 -9000 600 500", {"5"}, {}},
        {"100 120 600", {"5"}, {}},
        {"100 120 0 500", {"5"}, {}},
        {nullptr, {"5"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept ? c.kept : "(none)");
        changeStore([&](SettingsKey& key) {
            if (c.kept)
                writeString(key, "WindowBounds", c.kept);
            else
                deleteValue(key, "WindowBounds");
        });
        TableWindow& t = start(c.args);
        if (c.expected.isNull()) {
            EXPECT_EQ(t.pos(), QPoint(43, 106));
            EXPECT_EQ(t.client()->size(), QSize(485, 414));
        } else {
            EXPECT_EQ(t.geometry(), c.expected);
        }
    }
}

// Bounds larger than the screen, up to the largest numbers a relaunch line
// can carry, are cut to the screen's available area.
TEST_F(TableWindowTest, BoundsNoLargerThanTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (std::vector<std::string> args : {std::vector<std::string>{"5", "0", "0", "2147483647", "2147483647"},
                                          {"/L", "0", "0", "100000", "100000"}}) {
        TableWindow& t = start(args);
        EXPECT_EQ(t.pos(), QPoint(0, 0));
        EXPECT_EQ(t.size(), available.size());
    }
    storeBounds("10 10 2147483647 2147483647");
    TableWindow& t = start({"5"});
    EXPECT_EQ(t.geometry(), QRect(QPoint(10, 10), available.size()));
}

// Quitting keeps the window's bounds, and the next plain start opens there.
TEST_F(TableWindowTest, ExitKeepsTheBoundsForTheNextStart)
{
    TableWindow& t = start({"1"});
    t.setGeometry(70, 80, 520, 460);
    choose("Exit1");
    const QRect outer = t.frameGeometry();
    EXPECT_EQ(storedBounds(), QStringLiteral("%1 %2 %3 %4")
                                  .arg(outer.left())
                                  .arg(outer.top())
                                  .arg(outer.width())
                                  .arg(outer.height())
                                  .toStdString());
    TableWindow& next = start({"7"});
    EXPECT_EQ(next.frameGeometry(), outer);
}

}  // namespace
}  // namespace acesup
