// The table and the settings store as the player meets them: a store that
// cannot be written, a change made by another copy, a deck at a long path.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "program/dialogs/change_deck_dialog.h"
#include "program/table/pile_box.h"
#include "tests/support/positions.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

class SettingsUiTest : public TableTest {
protected:
    SettingsUiTest() { notFirstRun(); }

    void makeStoreReadOnly()
    {
        QFile::setPermissions(QString::fromStdString(store().path()), QFile::ReadOwner | QFile::ReadGroup);
    }
    QString readOnlyMessage() const
    {
        return QStringLiteral("Couldn't save your statistics and settings: %1 is read-only")
            .arg(QString::fromStdString(store_->path()));
    }
    ChangeDeckDialog& openChangeDeck()
    {
        auto* wnd = new ChangeDeckDialog(table.get(), *table);
        table->setChangeDeckDialog(wnd);
        choose("ChangeCardDeck1");
        return *wnd;
    }
};

// The player hears of a store that cannot be written once, with the reason;
// the command is done all the same and the game goes on.
TEST_F(SettingsUiTest, FailedWriteIsToldOnceAndTheGameGoesOn)
{
    makeStoreReadOnly();
    TableWindow& t = start({"1"});
    choose("NoHints1");
    EXPECT_TRUE(t.noHintsItem()->isChecked());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, readOnlyMessage());
    EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
    EXPECT_EQ(dialogs.messages[0].style, ErrorMessage);
    EXPECT_EQ(dialogs.messages[0].owner, &t);
    choose("NoHints1");
    EXPECT_FALSE(t.noHintsItem()->isChecked());
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // A game lost: no second word of the store, the question as always.
    setPosition("A: 2C | B: 3D | C: 4H 5S | D: 6S");
    QTest::mouseClick(t.pileBox(2), Qt::LeftButton, {}, QPoint(1, 50));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, "Game Over");
    EXPECT_EQ(storedDword("GamesPlayed"), 0xDEADBEEFu);
    EXPECT_EQ(storedDword("NoHints"), 0xDEADBEEFu);
}

// From the Change Deck dialog the box is the dialog's; Save goes on to the
// new copy, which finds the setting as it was.
TEST_F(SettingsUiTest, FailedWriteFromTheChangeDeckDialog)
{
    makeStoreReadOnly();
    start({"1"});
    ChangeDeckDialog& w = openChangeDeck();
    w.saveButton()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, readOnlyMessage());
    EXPECT_EQ(dialogs.messages[0].owner, &w);
    EXPECT_EQ(storedDword("CardBack"), 0xDEADBEEFu);
    EXPECT_EQ(shell.started.size(), 1u);
}

// Another copy turns hints off: the next move shows it, and moves in between
// do not read the file again.
TEST_F(SettingsUiTest, HintCursorSeesAnotherCopysChangeAtTheNextMove)
{
    TableWindow& t = start({"1"});
    setPosition("A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D");
    moveOver(t.pileBox(0));
    EXPECT_EQ(t.pileBox(0)->cursor().shape(), Qt::BitmapCursor);  // the hint arrow
    const int reads = store().fileReads();
    for (int i = 0; i < 10; ++i)
        moveOver(i % 2 ? t.pileBox(0) : t.pileBox(2));
    EXPECT_EQ(store().fileReads(), reads);

    FileSettingsStore otherCopy(defaultSettingsPath());
    ASSERT_TRUE(otherCopy.update([](SettingsKey& key) { writeDword(key, "NoHints", 1); }).ok());
    t.pileBox(0)->setCursor(Qt::CrossCursor);
    moveOver(t.pileBox(0));
    EXPECT_EQ(t.pileBox(0)->cursor().shape(), Qt::CrossCursor);  // hints off: untouched
    EXPECT_EQ(store().fileReads(), reads + 1);
}

// Linux paths run far past the 260 bytes of the old buffer.
TEST_F(SettingsUiTest, DeckAtALongPathSurvivesARestart)
{
    QString folder = work_.path();
    for (char c : {'d', 'e', 'f'})
        folder += QLatin1Char('/') + QString(100, QLatin1Char(c));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString deck = folder + QStringLiteral("/long.car");
    ASSERT_GT(deck.toUtf8().size(), 300);
    ASSERT_TRUE(QFile::copy(QStringLiteral(DECK_FIXTURE_DIR "/no_face.car"), deck));

    start({"1"});
    dialogs.files = {deck};
    openChangeDeck().browseButton()->click();
    EXPECT_TRUE(dialogs.messages.empty());

    start({"1"});
    ASSERT_TRUE(table->cardImages().deckModule);
    EXPECT_FALSE(table->cardImages().deckModule->isOwn());
    EXPECT_EQ(table->cardImages().deckModule->path(), deck);
}

}  // namespace
}  // namespace acesup
