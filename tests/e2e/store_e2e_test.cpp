// Two copies of the program and one settings file: a copy showing a message
// box holds nothing, so another copy starts with the real settings and
// counts its win.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/store/saved_game.h"
#include "tests/e2e/desktop.h"
#include "tests/support/positions.h"

namespace acesup::e2e {
namespace {

// A saved game one discard from its win: 2C on B goes, under the club ace.
QByteArray oneMoveFromAWin()
{
    Game game;
    game.GameNumber = 77;
    game.piles = position("A: AC | B: AD 2C | C: AH | D: AS");
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank < RankCount; ++rank) {
            const TCard card = makeCard(rank, suit);
            if (card != makeCard(1, 1))
                game.pile(DiscardPile).add(card);
        }
    }
    EXPECT_EQ(game.score(), 47);
    const std::vector<uint8_t> bytes = encodeSavedGame(game, 0.001L);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QString value(const QString& settings, const char* name)
{
    const QRegularExpression re(QStringLiteral("\"%1\"=dword:([0-9a-f]{8})").arg(QLatin1String(name)));
    const auto m = re.match(settings);
    return m.hasMatch() ? QString::number(m.captured(1).toUInt(nullptr, 16)) : QString();
}

using StoreE2e = DesktopTest;

TEST_F(StoreE2e, ACopyShowingAMessageHoldsNothingFromAnother)
{
    ASSERT_TRUE(XServer::instance().ok());
    // The first copy on a new machine waits on its first how-to-use box.
    startGame({QStringLiteral("-5")});
    const qulonglong howTo = waitForWindow(QStringLiteral("^Aces Up$"));
    ASSERT_NE(howTo, 0u);
    ASSERT_TRUE(QFile::exists(settingsPath()));

    // Meanwhile the player's statistics are there, and a second copy
    // resumes a game and wins it.
    writeSettings("\"GamesPlayed\"=dword:00000005\n\"GamesWon\"=dword:00000002\n"
                  "\"SumScore\"=dword:00000064\n\"MaxScore\"=dword:00000028\n");
    QDir().mkpath(gamePath(QString()));
    QFile saved(gamePath(QStringLiteral("AcesUp.sav")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(oneMoveFromAWin());
    saved.close();
    startGame({QStringLiteral("/L")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #77$"));
    ASSERT_NE(table, 0u);
    pressKey(table, QStringLiteral("b"));

    // The win's question comes after the statistics are written.
    const qulonglong question = waitForWindow(QStringLiteral("^Aces Up$"), 30000, howTo);
    ASSERT_NE(question, 0u);
    const QString settings = settingsText();
    EXPECT_EQ(value(settings, "GamesPlayed"), "6") << settings.toStdString();
    EXPECT_EQ(value(settings, "GamesWon"), "3");
    EXPECT_EQ(value(settings, "SumScore"), "148");
    EXPECT_EQ(value(settings, "MaxScore"), "48");
    // The first copy is still at its box.
    EXPECT_NE(waitForWindow(QStringLiteral("^Aces Up$"), 0, question), 0u);
}

}  // namespace
}  // namespace acesup::e2e
