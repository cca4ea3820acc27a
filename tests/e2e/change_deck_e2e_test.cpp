// Changing the back in the middle of a game: the new copy of the program
// carries the game on.
#include <QFile>
#include <QThread>

#include "core/formats/resource_names.h"
#include "core/game/deal.h"
#include "core/game/moves.h"
#include "core/store/extended80.h"
#include "tests/e2e/desktop.h"
#include "tests/support/pictures.h"

namespace acesup::e2e {
namespace {

using ChangeDeckE2e = DesktopTest;

// The play time stored in a saved game, in seconds.
double savedSeconds(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    if (data.size() < 10)
        return -1;
    std::array<uint8_t, 10> time;
    std::copy(data.end() - 10, data.end(), time.begin());
    return double(decodeExtended80(time) * 86400);
}

TEST_F(ChangeDeckE2e, SaveCarriesTheGameIntoTheNewCopy)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("\"CardBack\"=dword:00000002\n");
    QProcess& game = startGame({QStringLiteral("7")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #7$"));
    ASSERT_NE(table, 0u);
    const int top = windowGeometry(table).height() - 414;

    // Two deals, then a few seconds of play.
    Game expected;
    StartGame(expected, 7);
    for (int i = 0; i < 2; ++i) {
        pressKey(table, QStringLiteral("space"));
        DealFromStock(expected.piles);
    }
    ASSERT_FALSE(AcesBlockAllPiles(expected.piles));
    QThread::msleep(2500);

    chooseMenu(table, 0, 4);  // Game > Change Card Deck
    const qulonglong dialog = waitForWindow(QStringLiteral("^Change Deck$"));
    ASSERT_NE(dialog, 0u);
    for (int i = 0; i < 5; ++i)
        click(dialog, 8 + 265 - 8, 184 + 8);  // the scroll bar's right arrow: back 5
    pressKey(dialog, QStringLiteral("Return"));  // Enter presses Save
    ASSERT_TRUE(game.waitForFinished(10000));
    const double savedAt = savedSeconds(gamePath(QStringLiteral("AcesUp.sav")));
    EXPECT_GE(savedAt, 2.0);
    EXPECT_TRUE(settingsText().contains(QStringLiteral("\"CardBack\"=dword:00000005")));

    const qulonglong next = waitForWindow(QStringLiteral("^Aces Up Solitaire #7$"));
    ASSERT_NE(next, 0u);
    QThread::msleep(500);
    const QImage shot = screenshot(next).convertToFormat(QImage::Format_RGB32);
    for (int p = 0; p < 4; ++p) {
        const CardList& pile = expected.pile(p);
        const TCard t = pile.top();
        const int y = 16 * (pile.count() - 1);
        const int shown = std::min(96, 288 - y);  // cut at the pile area's lower edge
        EXPECT_TRUE(samePicture(shot.copy(71 * p, top + y, 71, shown),
                                cardBitmap(CardResourceName(t.Rank, t.Suit)).copy(0, 0, 71, shown)))
            << p;
    }
    const QImage back = cardBitmap("BACK5");
    EXPECT_TRUE(samePicture(shot.copy(414, top, 71, 4), back.copy(0, 0, 71, 4)));

    // The clock goes on from the saved time: a save now holds more.
    chooseMenu(next, 0, 3);  // Game > Save Game
    QThread::msleep(500);
    const double later = savedSeconds(gamePath(QStringLiteral("AcesUp.sav")));
    EXPECT_GE(later, savedAt);
    EXPECT_LT(later, savedAt + 15);
}

}  // namespace
}  // namespace acesup::e2e
