// Undo and Redo, the Hint, "Can This Game Be Won?" and Winnable Deals Only
// on the table, and the shortcut keys of the menus.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <map>

#include "core/game/deal.h"
#include "core/game/winnable_deal.h"
#include "program/table/pile_box.h"
#include "tests/support/positions.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

// Long enough for a search of a position that solves at once, on a machine
// under load.
constexpr int SearchWait = 20000;

class UndoUiTest : public TableTest {
protected:
    TableWindow& startAt(const char* text, int discards = 0)
    {
        notFirstRun();
        TableWindow& t = start({"1"});
        setPosition(text, discards);
        dialogs.messages.clear();
        return t;
    }
    std::string position() const { return positionText(table->round().piles()); }
    QString counts() const { return table->statusLine()->text().section(QStringLiteral("Duration"), 0, 0); }
    // The window shown and active, as shortcuts need.
    void activate()
    {
        table->show();
        table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
    }
    QAction* item(const char* name) const { return table->findChild<QAction*>(QString::fromLatin1(name)); }
};

// 2H on A can go (9H on B), and then no other card; D is empty.
const char* const Start = "A: 5D 2H | B: 9H | C: KC | stock: 4S 5S 6S 7S 8S 9S TS JS";
const char* const AfterDiscard = "A: 5D | B: 9H | C: KC | stock: 4S 5S 6S 7S 8S 9S TS JS | discard: 2H";

TEST_F(UndoUiTest, UndoAndRedoRestoreTheTableAndTheirItemsFollow)
{
    TableWindow& t = startAt(Start);
    EXPECT_FALSE(t.undoItem()->isEnabled());
    EXPECT_FALSE(t.redoItem()->isEnabled());
    const QString countsBefore = counts();
    QTest::keyClick(&t, 'a');
    ASSERT_EQ(position(), AfterDiscard);
    EXPECT_TRUE(t.movesLabel()->isHidden());
    const QString countsAfter = counts();
    EXPECT_NE(countsAfter, countsBefore);
    EXPECT_TRUE(t.undoItem()->isEnabled());
    EXPECT_FALSE(t.redoItem()->isEnabled());

    choose("Undo1");
    EXPECT_EQ(position(), Start);
    EXPECT_TRUE(t.movesLabel()->isVisibleTo(&t));
    EXPECT_EQ(counts(), countsBefore);
    EXPECT_FALSE(t.undoItem()->isEnabled());
    EXPECT_TRUE(t.redoItem()->isEnabled());
    EXPECT_TRUE(t.clockTimer()->isActive());
    EXPECT_TRUE(dialogs.messages.empty());

    choose("Redo1");
    EXPECT_EQ(position(), AfterDiscard);
    EXPECT_TRUE(t.movesLabel()->isHidden());
    EXPECT_EQ(counts(), countsAfter);
    EXPECT_TRUE(t.undoItem()->isEnabled());
    EXPECT_FALSE(t.redoItem()->isEnabled());

    // A new move clears the redo.
    choose("Undo1");
    QTest::keyClick(&t, ' ');
    EXPECT_FALSE(t.redoItem()->isEnabled());
}

// A loss writes the statistics; from then on nothing is taken back.
TEST_F(UndoUiTest, TheEndOfTheGameDisablesUndoForGood)
{
    TableWindow& t = startAt("A: 2C | B: 3D | C: 4H 5S 2S | D: 6S", 18);
    QTest::keyClick(&t, 'c');
    ASSERT_TRUE(t.undoItem()->isEnabled());
    dialogs.answers = {Answer::No};
    QTest::keyClick(&t, 'c');
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Game Over"));
    EXPECT_FALSE(t.undoItem()->isEnabled());
    EXPECT_FALSE(t.redoItem()->isEnabled());
    const std::string over = position();
    choose("Undo1");
    EXPECT_EQ(position(), over);
}

// What each item's keys are, as the menu shows them.
TEST_F(UndoUiTest, TheMenusShowTheirShortcuts)
{
    startAt(Start);
    const std::map<std::string, QList<QKeySequence>> expected = {
        {"NewGame1", {QKeySequence(Qt::Key_F2)}},
        {"Undo1", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"Redo1", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {"SaveGame1", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"LoadSavedGame1", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {"HowToPlay1", {QKeySequence(Qt::Key_F1)}},
        {"Exit1", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"Hint1", {QKeySequence(Qt::Key_H)}},
    };
    for (QAction* menu : table->menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            const auto it = expected.find(action->objectName().toStdString());
            EXPECT_EQ(action->shortcuts(), it == expected.end() ? QList<QKeySequence>{} : it->second)
                << action->objectName().toStdString();
        }
    }
}

// The keys reach the commands; the letters of the moves stay moves.
TEST_F(UndoUiTest, ShortcutsReachTheCommands)
{
    TableWindow& t = startAt(Start);
    activate();
    const std::string after = AfterDiscard;
    QTest::keyClick(&t, 'a');
    ASSERT_EQ(position(), after);
    QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(position(), Start);
    QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(position(), after);
    QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&t, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(position(), after);

    QTest::keyClick(&t, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(gamePath(QStringLiteral("AcesUp.sav"))));
    QTest::keyClick(&t, 'h');
    EXPECT_TRUE(t.thinking() || !t.hintMarks().empty() || !dialogs.messages.empty());
    QTest::keyClick(&t, Qt::Key_F2);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(position(), after);
}

// The hint frames the pile the solver's winning line plays first, for a
// moment, and the painter draws it.
TEST_F(UndoUiTest, TheHintMarksThePileToPlayNext)
{
    const char* const text = "A: AC | B: AD 2C | C: AH | D: AS 3C";
    TableWindow& t = startAt(text, 46);
    const SolveResult solved = solvePosition(t.round().piles());
    ASSERT_EQ(solved.verdict, SolveVerdict::Won);
    const int expected = solved.line.front().pile;

    choose("Hint1");
    EXPECT_TRUE(t.thinking());
    EXPECT_EQ(t.client()->cursor().shape(), Qt::BusyCursor);
    QTRY_VERIFY_WITH_TIMEOUT(!t.hintMarks().empty(), SearchWait);
    EXPECT_EQ(t.hintMarks(), std::vector<int>{expected});
    EXPECT_FALSE(t.thinking());
    EXPECT_NE(t.client()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(dialogs.messages.empty());
    const QImage marked = t.pileBox(expected)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The frame runs round the top card, the 3C or 2C lying one strip down.
    EXPECT_EQ(marked.pixelColor(1, 16 + 40), QColor(255, 215, 0));
    EXPECT_EQ(marked.pixelColor(35, 16 + 94), QColor(255, 215, 0));

    // Gone after about a second.
    QTRY_VERIFY_WITH_TIMEOUT(t.hintMarks().empty(), 3000);
    const QImage plain = t.pileBox(expected)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(plain.pixelColor(1, 16 + 40), QColor(255, 215, 0));

    // Following it, the next hint needs no search.
    QTest::keyClick(&t, char('a' + expected));
    choose("Hint1");
    EXPECT_FALSE(t.thinking());
    EXPECT_EQ(t.hintMarks().size(), 1u);
}

// A move into an empty pile frames the pile it leaves and the one it goes
// to (D, the only empty one); a deal frames the stock.
TEST_F(UndoUiTest, TheHintOfAMoveAndOfADeal)
{
    TableWindow& t = startAt("A: AC 2C 3C | B: AD | C: AH AS", 46);
    const SolveResult solved = solvePosition(t.round().piles());
    ASSERT_EQ(solved.verdict, SolveVerdict::Won);
    ASSERT_EQ(solved.line.front().kind, SolverMove::MoveToEmpty);
    choose("Hint1");
    QTRY_VERIFY_WITH_TIMEOUT(!t.hintMarks().empty(), SearchWait);
    EXPECT_EQ(t.hintMarks(), (std::vector<int>{solved.line.front().pile, PileD}));

    // A game whose winning line opens with a deal.
    table.reset();
    TableWindow& dealt = start({"352221579"});
    const SolveResult line = solvePosition(dealt.round().piles());
    ASSERT_EQ(line.verdict, SolveVerdict::Won);
    ASSERT_EQ(line.line.front().kind, SolverMove::Deal);
    choose("Hint1");
    QTRY_VERIFY_WITH_TIMEOUT(!dealt.hintMarks().empty(), SearchWait);
    EXPECT_EQ(dealt.hintMarks(), std::vector<int>{StockPile});
    const QImage stock = dealt.stockBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(stock.pixelColor(1, 4 * 47 + 40), QColor(255, 215, 0));
}

TEST_F(UndoUiTest, TheHintSaysSoWhenNoLineCanWin)
{
    // Two cards short of a win, whatever is played.
    TableWindow& t = startAt("A: 2C | B: 3D | C: 4H 5S | D: 6S", 19);
    choose("Hint1");
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), size_t(1), SearchWait);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("No line of play can win this game any more."));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Aces Up"));
    EXPECT_EQ(dialogs.messages[0].style, InformationMessage);
    EXPECT_TRUE(t.hintMarks().empty());
}

TEST_F(UndoUiTest, CanThisGameBeWonSaysYesOrNo)
{
    startAt("A: AC | B: AD 2C | C: AH | D: AS 3C", 46);
    choose("CanThisGameBeWon1");
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), size_t(1), SearchWait);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Yes, this game can still be won."));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Aces Up"));

    setPosition("A: 2C | B: 3D | C: 4H 5S | D: 6S", 19);
    choose("CanThisGameBeWon1");
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), size_t(2), SearchWait);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("No, this game can no longer be won."));
}

// A move made while the solver searches makes its answer out of date: it is
// never shown, and the table is no longer busy.
TEST_F(UndoUiTest, AMoveCancelsTheSearchOfThePositionItLeaves)
{
    TableWindow& t = startAt("A: AC 4C | B: AD 2C | C: AH | D: AS 3C", 45);
    choose("Hint1");
    choose("CanThisGameBeWon1");
    ASSERT_TRUE(t.thinking());
    QTest::keyClick(&t, 'd');  // 3C goes under 4C
    EXPECT_FALSE(t.thinking());
    EXPECT_NE(t.client()->cursor().shape(), Qt::BusyCursor);
    QTest::qWait(500);
    EXPECT_TRUE(t.hintMarks().empty());
    EXPECT_TRUE(dialogs.messages.empty());

    // Undo cancels too.
    choose("Hint1");
    choose("Undo1");
    QTest::qWait(500);
    EXPECT_TRUE(t.hintMarks().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

class WinnableDealsTest : public UndoUiTest {};

TEST_F(WinnableDealsTest, TheItemIsKeptInTheStore)
{
    notFirstRun();
    changeStore([](SettingsKey& key) { writeDword(key, "WinnableDealsOnly", 1); });
    TableWindow& t = start({"1"});
    EXPECT_TRUE(t.winnableDealsItem()->isChecked());
    choose("WinnableDealsOnly1");
    EXPECT_FALSE(t.winnableDealsItem()->isChecked());
    EXPECT_EQ(storedDword("WinnableDealsOnly"), 0u);
    choose("WinnableDealsOnly1");
    EXPECT_EQ(storedDword("WinnableDealsOnly"), 1u);
}

// At midnight the clock seeds the generator so that New Game draws game 2056
// first, which cannot be won: with Winnable Deals Only the relaunch skips it
// for a number the solver wins, while the table stays live.
TEST_F(WinnableDealsTest, NewGameStartsOnlyAWinnableDeal)
{
    Game first;
    StartGame(first, 2056);
    ASSERT_EQ(solvePosition(first.piles).verdict, SolveVerdict::Lost);
    clock.now = 0;
    TableWindow& t = startAt(Start);

    changeStore([](SettingsKey& key) { writeDword(key, "WinnableDealsOnly", 0); });
    choose("NewGame1");
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].arguments.at(0), QStringLiteral("2056"));

    changeStore([](SettingsKey& key) { writeDword(key, "WinnableDealsOnly", 1); });
    choose("NewGame1");
    EXPECT_EQ(shell.started.size(), 1u);
    EXPECT_TRUE(t.thinking());
    EXPECT_EQ(t.client()->cursor().shape(), Qt::BusyCursor);
    QTest::keyClick(&t, 'a');  // play goes on meanwhile
    EXPECT_EQ(position(), AfterDiscard);
    QTRY_COMPARE_WITH_TIMEOUT(shell.started.size(), size_t(2), 60000);
    bool ok = false;
    const int32_t number = shell.started[1].arguments.at(0).toInt(&ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(number, 2056);
    Game game;
    StartGame(game, number);
    EXPECT_EQ(solvePosition(game.piles).verdict, SolveVerdict::Won) << number;
    EXPECT_FALSE(t.thinking());
}

}  // namespace
}  // namespace acesup
