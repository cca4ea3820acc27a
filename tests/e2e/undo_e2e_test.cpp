// Undo and redo on the real program: a few moves taken back with Ctrl+Z and
// made again with Ctrl+Y and Ctrl+Shift+Z leave exactly the game saved
// without them.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "core/game/deal.h"
#include "core/game/moves.h"
#include "core/store/saved_game.h"
#include "tests/e2e/desktop.h"

namespace acesup::e2e {
namespace {

using UndoE2e = DesktopTest;

// The saved game, once its file stands; empty when none comes.
QByteArray takeSavedGame(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 10000)
        QThread::msleep(100);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

// Game 1: two deals, then every discard they allow, as keys.
QStringList someMoves()
{
    Game game;
    StartGame(game, 1);
    QStringList keys;
    for (int deal = 0; deal < 2; ++deal) {
        DealFromStock(game.piles);
        keys << QStringLiteral("space");
        for (bool discarded = true; discarded;) {
            discarded = false;
            for (int p = PileA; p <= PileD && !discarded; ++p) {
                if (DiscardFromPile(game.piles, p)) {
                    keys << QString(QChar('a' + p));
                    discarded = true;
                }
            }
        }
    }
    return keys;
}

TEST_F(UndoE2e, UndoneAndRedoneMovesSaveTheSameGame)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("");
    startGame({QStringLiteral("1")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #1$"));
    ASSERT_NE(table, 0u);
    const QStringList moves = someMoves();
    ASSERT_GE(moves.size(), 3);
    for (const QString& key : moves)
        pressKey(table, key);
    const QString saved = gamePath(QStringLiteral("AcesUp.sav"));
    pressKey(table, QStringLiteral("ctrl+s"));
    const QByteArray direct = takeSavedGame(saved);
    ASSERT_FALSE(direct.isEmpty());

    for (int i = 0; i < moves.size(); ++i)
        pressKey(table, QStringLiteral("ctrl+z"));
    pressKey(table, QStringLiteral("ctrl+s"));
    const QByteArray atTheDeal = takeSavedGame(saved);
    for (int i = 0; i < moves.size(); ++i)
        pressKey(table, i % 2 ? QStringLiteral("ctrl+y") : QStringLiteral("ctrl+shift+z"));
    pressKey(table, QStringLiteral("ctrl+s"));
    const QByteArray roundTrip = takeSavedGame(saved);
    ASSERT_EQ(roundTrip.size(), direct.size());

    // The same bytes but for the play time, the last ten, which runs on.
    constexpr int TimeBytes = 10;
    EXPECT_EQ(roundTrip.chopped(TimeBytes), direct.chopped(TimeBytes));
    const auto* bytes = reinterpret_cast<const uint8_t*>(roundTrip.constData());
    const auto game = decodeSavedGame({bytes, size_t(roundTrip.size())});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->piles[DiscardPile].count(), int(moves.size() - moves.count(QStringLiteral("space"))));

    // Back at the deal: the game as dealt.
    const auto* dealtBytes = reinterpret_cast<const uint8_t*>(atTheDeal.constData());
    const auto dealt = decodeSavedGame({dealtBytes, size_t(atTheDeal.size())});
    ASSERT_TRUE(dealt);
    Game fresh;
    StartGame(fresh, 1);
    EXPECT_EQ(dealt->piles, fresh.piles);
}

}  // namespace
}  // namespace acesup::e2e
