// A whole game played on the real program by clicks and keys, to its loss.
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "core/game/deal.h"
#include "core/game/moves.h"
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

// The status line's inside, from a picture of the whole window.
QImage statusStrip(const QImage& window)
{
    return window.convertToFormat(QImage::Format_RGB32).copy(3, window.height() - 27, window.width() - 6, 24);
}

// Two pictures of the status line that differ at most in the time of day:
// whatever differs lies in the right half and within the width of
// "hh:nn:ss". The template, or counts that lag, differ further left.
testing::AssertionResult sameExceptTheTime(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return testing::AssertionFailure() << "sizes differ";
    int first = -1, last = -1;
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    if (first < 0 || (first > a.width() / 2 && last - first < 80))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "they differ from x = " << first << " to " << last;
}


class PlayE2e : public DesktopTest {
protected:
    // The first game the plain strategy loses.
    void planTheLoss()
    {
        for (number = 1; number < 1000 && !plan; ++number)
            plan = planLoss(number, score);
        --number;
        ASSERT_TRUE(plan);
    }
    void play(qulonglong table);

    int32_t number = 0;
    int score = 0;
    std::optional<std::vector<Action>> plan;
};

// Alternates between the mouse and the keys.
void PlayE2e::play(qulonglong table)
{
    const int top = windowGeometry(table).height() - 414;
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
            // Two clicks on one spot of the stock may make a double click,
            // which deals once: mouse deals alternate between two spots.
            if (mouse)
                click(table, 449, top + 8 + 40 * (i / 2 % 2), 1);
            else
                pressKey(table, QStringLiteral("space"));
            break;
        }
    }
}

TEST_F(PlayE2e, GamePlayedToItsLossCountsInTheStatistics)
{
    ASSERT_TRUE(XServer::instance().ok());
    ASSERT_NO_FATAL_FAILURE(planTheLoss());
    writeSettings("");
    const qint64 pid = startGame({QString::number(number)}).processId();
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #%1$").arg(number));
    ASSERT_NE(table, 0u);
    // The sound module, found in the build tree, comes with the first sound.
    EXPECT_FALSE(hasLoaded(pid, QStringLiteral("libQt6Multimedia.so.6")));
    EXPECT_FALSE(hasLoaded(pid, QStringLiteral("acesup_sound.so")));
    play(table);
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

// The status line is filled in before the table first shows, follows the
// last move of a game at once, and stands after the end. The reference is a
// second copy showing the same position from the saved game: the two may
// differ only in the time.
TEST_F(PlayE2e, StatusLineIsRightFromTheStartToTheEnd)
{
    ASSERT_TRUE(XServer::instance().ok());
    ASSERT_NO_FATAL_FAILURE(planTheLoss());
    writeSettings("");
    startGame({QString::number(number)});
    const QString title = QStringLiteral("^Aces Up Solitaire #%1$").arg(number);
    const qulonglong table = waitForWindow(title);
    ASSERT_NE(table, 0u);
    // The first picture with the table painted: its counts, never the template.
    QImage first;
    QElapsedTimer painted;
    painted.start();
    do {
        first = screenshot(table).convertToFormat(QImage::Format_RGB32);
    } while ((first.isNull() || first.pixel(35, first.height() - 414 + 200) != qRgb(0, 128, 0)) &&
             painted.elapsed() < 10000);
    QThread::msleep(1500);
    EXPECT_TRUE(sameExceptTheTime(statusStrip(first), statusStrip(screenshot(table))));

    play(table);
    const qulonglong question = waitForWindow(QStringLiteral("^Game Over$"), 20000);
    ASSERT_NE(question, 0u);
    pressKey(question, QStringLiteral("Escape"));
    ASSERT_TRUE(waitForNoWindow(QStringLiteral("^Game Over$")));
    const QImage atTheEnd = statusStrip(screenshot(table));
    chooseMenu(table, 0, 3);  // Game > Save Game: the position as it ended
    QElapsedTimer saved;
    saved.start();
    while (!QFile::exists(gamePath(QStringLiteral("AcesUp.sav"))) && saved.elapsed() < 10000)
        QThread::msleep(100);
    QThread::msleep(1500);
    EXPECT_TRUE(sameExceptTheTime(atTheEnd, statusStrip(screenshot(table))));  // it stands

    QTemporaryDir elsewhere;
    startGameIn(elsewhere.path(), {QStringLiteral("/L")});
    const qulonglong reference = waitForWindow(title, 10000, table);
    ASSERT_NE(reference, 0u);
    QThread::msleep(500);
    EXPECT_TRUE(sameExceptTheTime(atTheEnd, statusStrip(screenshot(reference))));
}

}  // namespace
}  // namespace acesup::e2e
