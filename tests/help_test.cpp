// The Help menu: the rules documents, the control messages, the web link.
#include <QFile>
#include <QTextBrowser>

#include "core/formats/rules_documents.h"
#include "program/site.h"
#include "tests/support/files.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

class HelpTest : public TableTest {
protected:
    void SetUp() override
    {
        notFirstRun();
        start();
    }

    QByteArray contents(const char* name) const
    {
        QFile file(gamePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void writeFile(const char* name, const QByteArray& bytes) const
    {
        writeFileContents(gamePath(QString::fromLatin1(name)), bytes);
    }
};

QByteArray bytesOf(const std::vector<uint8_t>& document)
{
    return QByteArray(reinterpret_cast<const char*>(document.data()), qsizetype(document.size()));
}

// The rules window the game shows when no other program does; null until then.
QTextBrowser* rulesWindow(QWidget* table)
{
    return table->findChild<QTextBrowser*>("RulesWindow");
}

// Both files already exist and are longer than the documents: whatever is
// written must replace them whole.
TEST_F(HelpTest, HowToPlayTriesWriterThenTheBrowserThenItsOwnWindow)
{
    struct Case {
        const char* name;
        bool writerStarts;
        bool pageOpens;
        bool pageWritten;
        bool ownWindow;
    };
    const Case cases[] = {
        {"Writer starts", true, true, false, false},
        {"Writer fails", false, true, true, false},
        {"both fail", false, false, true, true},
    };
    const QByteArray stale(20000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        writeFile("acesup16.wri", stale);
        writeFile("acesup16.htm", stale);
        shell.started.clear();
        shell.opened.clear();
        shell.startSucceeds = c.writerStarts;
        shell.openResults = {c.pageOpens};

        choose("HowToPlay1");

        EXPECT_EQ(contents("acesup16.wri"), bytesOf(RulesWriteDocument()));
        EXPECT_EQ(contents("acesup16.htm"), c.pageWritten ? bytesOf(RulesHtmlPage()) : stale);
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].program, "lowriter");
        EXPECT_EQ(shell.started[0].arguments, QStringList{gamePath("acesup16.wri")});
        EXPECT_EQ(shell.opened,
                  c.writerStarts ? std::vector<QString>{} : std::vector<QString>{gamePath("acesup16.htm")});
        EXPECT_TRUE(dialogs.messages.empty());
        QTextBrowser* window = rulesWindow(table.get());
        EXPECT_EQ(window && window->isVisible(), c.ownWindow);
        if (c.ownWindow) {
            EXPECT_EQ(window->windowTitle(), "Quorlane Aces Up Help");
            EXPECT_TRUE(window->toPlainText().contains("Aces Up Solitaire Rules"));
            EXPECT_TRUE(window->isWindow());
        }
    }
}

// The game's folder is made when a document is first written into it, and
// nothing lands in the folder the game was started from.
TEST_F(HelpTest, DocumentsGoToTheGameFolderMadeWhenFirstNeeded)
{
    const QString folder = data_.filePath("Halvek/AcesUp");
    ASSERT_FALSE(QFileInfo::exists(folder));
    shell.startSucceeds = false;
    choose("HowToPlay1");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"acesup16.htm", "acesup16.wri"}));
    EXPECT_TRUE(QDir(work_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// Names taken by folders: nothing can be written, yet every attempt is made,
// and the rules still show from the game's own copy. A second request
// brings the same window back.
TEST_F(HelpTest, HowToPlayGoesOnWhenTheFilesCannotBeWritten)
{
    ASSERT_TRUE(QDir().mkpath(gamePath("acesup16.wri")));
    ASSERT_TRUE(QDir().mkpath(gamePath("acesup16.htm")));
    shell.startSucceeds = false;
    shell.openResults = {false, false};
    choose("HowToPlay1");
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.opened, std::vector<QString>{gamePath("acesup16.htm")});
    EXPECT_TRUE(dialogs.messages.empty());
    QTextBrowser* window = rulesWindow(table.get());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    window->close();
    choose("HowToPlay1");
    EXPECT_EQ(rulesWindow(table.get()), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(table->findChildren<QTextBrowser*>().size(), 1);
}

TEST_F(HelpTest, HowToUseShowsTheTwoControlMessagesInOrder)
{
    choose("HowToUseThisGame1");
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"To discard a card use the left mouse button.\r\nTo move a card to an empty pile use "
                           "the right mouse button.\r\nTo see a covered card hold down the Ctrl key while "
                           "clicking on the card.\r\nYou can use the space key to draw.",
                           "lowercase a through d keys to discard from pile a through d\r\nuppercase A through D "
                           "keys to move a card to an empty pile"}));
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.caption, "Aces Up");
        EXPECT_EQ(m.style, PlainMessage);
        EXPECT_EQ(m.owner, table.get());
    }
    EXPECT_TRUE(shell.started.empty());
    EXPECT_TRUE(shell.opened.empty());
}

// The page opens in the browser; a failure to open it is not reported.
TEST_F(HelpTest, BuySourceCodeOpensItsPage)
{
    shell.openResults = {false};
    choose("BuySourceCode1");
    EXPECT_EQ(shell.opened,
              std::vector<QString>{QString::fromLatin1(SiteBaseAddress) + "downloads/aces-up-source-code/"});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(shell.started.empty());
}

}  // namespace
}  // namespace acesup
