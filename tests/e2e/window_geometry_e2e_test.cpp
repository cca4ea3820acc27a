// The table window under a real window manager (openbox), which frames the
// window and places it: new games keep its place and size exactly, and a
// plain start opens where the player left it.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include "tests/e2e/desktop.h"

namespace acesup::e2e {
namespace {

class WindowGeometryE2e : public DesktopTest {
protected:
    WindowGeometryE2e() { WindowManager::instance(); }

    // The window's outer bounds once they have held still for a moment (the
    // window manager frames a new window after it appears), or as they are
    // at the end of the wait.
    QRect settledOuterGeometry(qulonglong window, const QRect& expected = {})
    {
        QElapsedTimer timer;
        timer.start();
        QRect last = outerGeometry(window);
        int steady = 0;
        while (timer.elapsed() < 10000) {
            QThread::msleep(100);
            const QRect now = outerGeometry(window);
            steady = now == last && !frameExtents(window).isNull() ? steady + 1 : 0;
            last = now;
            if (steady >= 5 && (expected.isNull() || now == expected))
                break;
        }
        return last;
    }

    // After New Game: the next copy's window, once the old one is gone.
    qulonglong nextGameWindow(const QString& oldTitle)
    {
        QElapsedTimer timer;
        timer.start();
        const QRegularExpression table(QStringLiteral("^Aces Up Solitaire #-?[0-9]+$"));
        while (timer.elapsed() < 15000) {
            const QString ids = xdotool({"search", "--onlyvisible", "--name", "^Aces Up Solitaire #"});
            for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
                const QString title = windowTitle(id.toULongLong());
                if (title != oldTitle && table.match(title).hasMatch())
                    return id.toULongLong();
            }
            QThread::msleep(100);
        }
        return 0;
    }
};

TEST_F(WindowGeometryE2e, TenNewGamesKeepThePlaceAndTheSize)
{
    ASSERT_TRUE(WindowManager::instance().ok());
    writeSettings("");
    startGame({"5"});
    qulonglong table = waitForWindow("^Aces Up Solitaire #5$");
    ASSERT_NE(table, 0u);
    const QRect first = settledOuterGeometry(table);
    // The design place, frame included, and the design client area under
    // the menu bar.
    EXPECT_EQ(first.topLeft(), QPoint(43, 106));
    EXPECT_FALSE(frameExtents(table).isNull());
    EXPECT_EQ(windowGeometry(table).width(), 485);
    EXPECT_GT(windowGeometry(table).height(), 414);

    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const QString title = windowTitle(table);
        chooseMenu(table, 0, 0);  // Game > New Game
        table = nextGameWindow(title);
        ASSERT_NE(table, 0u);
        EXPECT_EQ(settledOuterGeometry(table, first), first);
    }
}

// Moved and resized by the player, then Exit: the next plain start opens
// exactly there.
TEST_F(WindowGeometryE2e, PlainStartOpensWhereThePlayerLeftIt)
{
    ASSERT_TRUE(WindowManager::instance().ok());
    writeSettings("");
    QProcess& game = startGame({"5"});
    const qulonglong table = waitForWindow("^Aces Up Solitaire #5$");
    ASSERT_NE(table, 0u);
    const QRect design = settledOuterGeometry(table);
    xdotool({"windowsize", QString::number(table), "560", "500"});
    xdotool({"windowmove", QString::number(table), "200", "150"});
    QElapsedTimer timer;
    timer.start();
    while (settledOuterGeometry(table) == design && timer.elapsed() < 10000)
        QThread::msleep(100);
    const QRect moved = settledOuterGeometry(table);
    ASSERT_NE(moved, design);
    ASSERT_EQ(windowGeometry(table).size(), QSize(560, 500));

    chooseMenu(table, 0, 10);  // Game > Exit, past Undo and Redo (disabled, so skipped)
    ASSERT_TRUE(game.waitForFinished(10000));
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_TRUE(settingsText().contains(QStringLiteral("\"WindowBounds\"=\"%1 %2 %3 %4\"")
                                            .arg(moved.left())
                                            .arg(moved.top())
                                            .arg(moved.width())
                                            .arg(moved.height())))
        << settingsText().toStdString();

    startGame({"9"});
    const qulonglong next = waitForWindow("^Aces Up Solitaire #9$");
    ASSERT_NE(next, 0u);
    EXPECT_EQ(settledOuterGeometry(next, moved), moved);
    EXPECT_EQ(windowGeometry(next).size(), QSize(560, 500));
}

}  // namespace
}  // namespace acesup::e2e
