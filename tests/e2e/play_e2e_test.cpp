// A whole game played on the real program by clicks and keys, to its loss.
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "game/deal.h"
#include "game/moves.h"
#include "tests/e2e/desktop.h"

namespace acesup::e2e {
namespace {

struct Action {
    enum Kind { Discard, Move, Deal } kind;
    int pile = 0;
};

// A plain strategy: discard when possible, fill an empty pile from a pile of
// two or more, otherwise deal. Null when the game would be won or the aces
// would block the piles (the test wants a plain loss).
std::optional<std::vector<Action>> planLoss(int32_t number, int& score)
{
    Game g;
    StartGame(g, number);
    std::vector<Action> plan;
    for (;;) {
        bool acted = false;
        for (int p = 0; p < 4 && !acted; ++p) {
            if (CanDiscardFromPile(g.piles, p)) {
                DiscardFromPile(g.piles, p);
                plan.push_back({Action::Discard, p});
                acted = true;
            }
        }
        for (int p = 0; p < 4 && !acted && AnyPileEmpty(g.piles); ++p) {
            if (g.pile(p).count() >= 2) {
                MoveToEmptyPile(g.piles, p);
                plan.push_back({Action::Move, p});
                acted = true;
            }
        }
        if (!acted && !g.pile(StockPile).empty()) {
            DealFromStock(g.piles);
            plan.push_back({Action::Deal});
            if (AcesBlockAllPiles(g.piles))
                return std::nullopt;
            acted = true;
        }
        if (!acted)
            break;
    }
    score = g.score();
    if (score == FullScore || AnyPileEmpty(g.piles))
        return std::nullopt;
    return plan;
}

QString value(const QString& settings, const char* name)
{
    const QRegularExpression re(QStringLiteral("\"%1\"=dword:([0-9a-f]{8})").arg(QLatin1String(name)));
    const auto m = re.match(settings);
    return m.hasMatch() ? QString::number(m.captured(1).toUInt(nullptr, 16)) : QString();
}

// Whether the process has a shared object of that name mapped.
bool hasLoaded(qint64 pid, const QString& library)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && QString::fromLatin1(maps.readAll()).contains(QLatin1Char('/') + library);
}

using PlayE2e = DesktopTest;

TEST_F(PlayE2e, GamePlayedToItsLossCountsInTheStatistics)
{
    ASSERT_TRUE(XServer::instance().ok());
    int32_t number = 1;
    int score = 0;
    std::optional<std::vector<Action>> plan;
    for (; number < 1000 && !plan; ++number)
        plan = planLoss(number, score);
    --number;
    ASSERT_TRUE(plan);

    writeSettings("");
    const qint64 pid = startGame({QString::number(number)}).processId();
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #%1$").arg(number));
    ASSERT_NE(table, 0u);
    // The sound module, found in the build tree, comes with the first sound.
    EXPECT_FALSE(hasLoaded(pid, QStringLiteral("libQt6Multimedia.so.6")));
    EXPECT_FALSE(hasLoaded(pid, QStringLiteral("acesup_sound.so")));
    const int top = windowGeometry(table).height() - 242;
    // Alternate between the mouse and the keys.
    for (size_t i = 0; i < plan->size(); ++i) {
        const Action& a = (*plan)[i];
        const bool mouse = i % 2 == 0;
        switch (a.kind) {
        case Action::Discard:
            if (mouse)
                click(table, 35 + 71 * a.pile, top + 8, 1);
            else
                pressKey(table, QString(QChar('a' + a.pile)));
            break;
        case Action::Move:
            if (mouse)
                click(table, 35 + 71 * a.pile, top + 8, 3);
            else
                pressKey(table, QString(QChar('A' + a.pile)));
            break;
        case Action::Deal:
            if (mouse)
                click(table, 449, top + 8, 1);
            else
                pressKey(table, QStringLiteral("space"));
            break;
        }
    }
    const qulonglong question = waitForWindow(QStringLiteral("^Game Over$"), 20000);
    ASSERT_NE(question, 0u);
    EXPECT_TRUE(hasLoaded(pid, QStringLiteral("acesup_sound.so")));
    EXPECT_TRUE(hasLoaded(pid, QStringLiteral("libQt6Multimedia.so.6")));
    const QString settings = settingsText();
    EXPECT_EQ(value(settings, "GamesPlayed"), "1");
    EXPECT_EQ(value(settings, "GamesWon"), "0");
    EXPECT_EQ(value(settings, "SumScore"), QString::number(score));
    EXPECT_EQ(value(settings, "MaxScore"), QString::number(score));
    pressKey(question, QStringLiteral("Escape"));  // No: the table stays
    EXPECT_TRUE(waitForNoWindow(QStringLiteral("^Game Over$")));
    EXPECT_NE(waitForWindow(QStringLiteral("^Aces Up Solitaire #%1$").arg(number)), 0u);
}

}  // namespace
}  // namespace acesup::e2e
