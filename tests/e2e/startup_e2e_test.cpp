/*
 * Runs the real program on a test display and checks how a game window comes up: after the
 * messages of a first start, without them on a later one, and through a new process when the menu
 * deals another game. Windows are found by title, and the number 0 stands for none found. Since
 * old and new windows can bear matching titles, the tests wait for the old process to end before
 * they look for the next table.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "tests/e2e/desktop.h"

namespace acesup::e2e {
namespace {

class StartupE2e : public DesktopTest {
protected:
    // Whether the window carries the program's icon, waiting for it a while.
    bool hasIcon(qulonglong window, int timeoutMs = 10000)
    {
        // The loop looks before it checks the time, so a timeout of 0 still gives one look.
        QElapsedTimer timer;
        timer.start();
        do {
            QProcess xprop;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
            xprop.setProcessEnvironment(env);
            // With -notype xprop leaves out the type it otherwise prints in brackets after the
            // name; the prefix compared below depends on that.
            xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                   QStringLiteral("-notype"), QStringLiteral("_NET_WM_ICON")});
            xprop.waitForFinished(10000);
            // Else "_NET_WM_ICON:  not found."
            if (xprop.readAllStandardOutput().startsWith("_NET_WM_ICON = "))
                return true;
            QThread::msleep(100);
        } while (timer.elapsed() < timeoutMs);
        return false;
    }
};

TEST_F(StartupE2e, FirstStartShowsTwoMessagesThenNone)
{
    ASSERT_TRUE(XServer::instance().ok());
    QProcess& first = startGame({QStringLiteral("-5")});
    qulonglong box = 0;
    for (int i = 0; i < 2; ++i) {
        // Both boxes have the same title, so the last box's number goes along to tell the second
        // from the first.
        box = waitForWindow(QStringLiteral("^Aces Up$"), 10000, box);
        ASSERT_NE(box, 0u) << "message " << i;
        // The table is not shown before the messages are answered.
        EXPECT_TRUE(waitForNoWindow(QStringLiteral("^Aces Up Solitaire"), 0));
        // A timeout of 0: the box must have its icon by now, while the table below is given time.
        EXPECT_TRUE(hasIcon(box, 0)) << "message " << i;
        pressKey(box, QStringLiteral("Return"));
    }
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #-5$"));
    ASSERT_NE(table, 0u);
    EXPECT_TRUE(QFile::exists(settingsPath()));
    // The next start shows the same title, so this copy has to be gone before that wait. Its
    // settings file stays, and is what makes the next start a later one.
    first.kill();
    first.waitForFinished();

    startGame({QStringLiteral("-5")});
    const qulonglong second = waitForWindow(QStringLiteral("^Aces Up Solitaire #-5$"));
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(waitForNoWindow(QStringLiteral("^Aces Up$"), 0));
    // The icon comes once the table is on screen.
    EXPECT_TRUE(hasIcon(second));
}

TEST_F(StartupE2e, NewGameFromTheMenuReplacesTheProcess)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("");
    QProcess& game = startGame({QStringLiteral("-5")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #-5$"));
    ASSERT_NE(table, 0u);
    chooseMenu(table, 0, 0);  // Game > New Game
    // The pattern below fits the old title, #-5, as well, so the old process must have ended
    // first.
    ASSERT_TRUE(game.waitForFinished(10000));
    EXPECT_EQ(game.exitCode(), 0);
    const qulonglong next = waitForWindow(QStringLiteral("^Aces Up Solitaire #-?[0-9]+$"));
    ASSERT_NE(next, 0u);
    EXPECT_NE(windowTitle(next), QStringLiteral("Aces Up Solitaire #-5"));
    // The new window takes the old one's place.
    EXPECT_EQ(windowGeometry(next).topLeft(), QPoint(43, 106));
    // Neither GamesPlayed nor GamesWon may appear: leaving a deal without a move counts no game.
    EXPECT_FALSE(settingsText().contains(QStringLiteral("Games")));
}

TEST_F(StartupE2e, EnterGameNumberDealsThatGame)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("");
    QProcess& game = startGame({QStringLiteral("1")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #1$"));
    ASSERT_NE(table, 0u);
    chooseMenu(table, 0, 1);  // Game > Enter Game Number
    const qulonglong query = waitForWindow(QStringLiteral("^New Game$"));
    ASSERT_NE(query, 0u);
    // The minus sign must get through the query, as game numbers may be negative.
    typeText(query, QStringLiteral("-123"));
    pressKey(query, QStringLiteral("Return"));
    ASSERT_TRUE(game.waitForFinished(10000));
    EXPECT_NE(waitForWindow(QStringLiteral("^Aces Up Solitaire #-123$")), 0u);
}

}  // namespace
}  // namespace acesup::e2e
