// The Help menu: the rules documents, the control messages, the web link.
#include <QFile>

#include "app/site.h"
#include "help/rules_documents.h"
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
        QFile file(workPath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(workPath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

QByteArray bytesOf(const std::vector<uint8_t>& document)
{
    return QByteArray(reinterpret_cast<const char*>(document.data()), qsizetype(document.size()));
}

// Both files already exist and are longer than the documents: whatever is
// written must replace them whole.
TEST_F(HelpTest, HowToPlayTriesWriteThenThePageThenReports)
{
    struct Case {
        const char* name;
        bool writeStarts;
        bool pageOpens;
        bool pageWritten;
        bool reported;
    };
    const Case cases[] = {
        {"Write starts", true, true, false, false},
        {"Write fails", false, true, true, false},
        {"both fail", false, false, true, true},
    };
    const QByteArray stale(20000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("acesup16.wri", stale);
        writeFile("acesup16.htm", stale);
        dialogs.messages.clear();
        shell.started.clear();
        shell.opened.clear();
        shell.startSucceeds = c.writeStarts;
        shell.openResults = {c.pageOpens};

        choose("HowToPlay1");

        EXPECT_EQ(contents("acesup16.wri"), bytesOf(RulesWriteDocument()));
        EXPECT_EQ(contents("acesup16.htm"), c.pageWritten ? bytesOf(RulesHtmlPage()) : stale);
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].program, "Write.exe");
        EXPECT_EQ(shell.started[0].arguments, QStringList{"acesup16.wri"});
        EXPECT_EQ(shell.opened, c.writeStarts ? std::vector<QString>{} : std::vector<QString>{"acesup16.htm"});
        if (c.reported) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, "Couldn't launch help file");
            EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
            EXPECT_EQ(dialogs.messages[0].style, unsigned(MB_OK | MB_ICONERROR));
            EXPECT_EQ(dialogs.messages[0].owner, table.get());
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
    }
}

// A name taken by a folder: nothing can be written, yet every attempt is made.
TEST_F(HelpTest, HowToPlayGoesOnWhenTheFilesCannotBeWritten)
{
    ASSERT_TRUE(QDir(work_.path()).mkdir("acesup16.wri"));
    ASSERT_TRUE(QDir(work_.path()).mkdir("acesup16.htm"));
    shell.startSucceeds = false;
    shell.openResults = {false};
    choose("HowToPlay1");
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.opened, std::vector<QString>{"acesup16.htm"});
    EXPECT_EQ(dialogs.texts(), QStringList{"Couldn't launch help file"});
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
        EXPECT_EQ(m.style, unsigned(MB_OK));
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
