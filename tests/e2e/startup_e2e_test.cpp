#include <QDir>
#include <QFile>
#include <QThread>

#include "tests/e2e/desktop.h"

namespace acesup::e2e {
namespace {

using StartupE2e = DesktopTest;

TEST_F(StartupE2e, FirstStartShowsTwoMessagesThenNone)
{
    ASSERT_TRUE(XServer::instance().ok());
    QProcess& first = startGame({QStringLiteral("-5")});
    qulonglong box = 0;
    for (int i = 0; i < 2; ++i) {
        box = waitForWindow(QStringLiteral("^Aces Up$"), 10000, box);
        ASSERT_NE(box, 0u) << "message " << i;
        // The table is not shown before the messages are answered.
        EXPECT_TRUE(waitForNoWindow(QStringLiteral("^Aces Up Solitaire"), 0));
        pressKey(box, QStringLiteral("Return"));
    }
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #-5$"));
    ASSERT_NE(table, 0u);
    EXPECT_TRUE(QFile::exists(settingsPath()));
    first.kill();
    first.waitForFinished();

    startGame({QStringLiteral("-5")});
    ASSERT_NE(waitForWindow(QStringLiteral("^Aces Up Solitaire #-5$")), 0u);
    EXPECT_TRUE(waitForNoWindow(QStringLiteral("^Aces Up$"), 0));
}

TEST_F(StartupE2e, NewGameFromTheMenuReplacesTheProcess)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("");
    QProcess& game = startGame({QStringLiteral("-5")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #-5$"));
    ASSERT_NE(table, 0u);
    chooseMenu(table, 0, 0);  // Game > New Game
    ASSERT_TRUE(game.waitForFinished(10000));
    EXPECT_EQ(game.exitCode(), 0);
    const qulonglong next = waitForWindow(QStringLiteral("^Aces Up Solitaire #-?[0-9]+$"));
    ASSERT_NE(next, 0u);
    EXPECT_NE(windowTitle(next), QStringLiteral("Aces Up Solitaire #-5"));
    // The new window takes the old one's place.
    EXPECT_EQ(windowGeometry(next).topLeft(), QPoint(43, 106));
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
    typeText(query, QStringLiteral("-123"));
    pressKey(query, QStringLiteral("Return"));
    ASSERT_TRUE(game.waitForFinished(10000));
    EXPECT_NE(waitForWindow(QStringLiteral("^Aces Up Solitaire #-123$")), 0u);
}

}  // namespace
}  // namespace acesup::e2e
