// The About box: its captions, its shows, its links and its pictures.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "program/dialogs/about_box.h"
#include "program/program_icon.h"
#include "program/site.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

// Gives each test a started table with a box attached but not yet shown. The box is a plain
// pointer because its parent, the table, deletes it. Links go to the fixture's shell, which
// records them in shell.opened instead of opening a browser.
class AboutBoxTest : public TableTest {
protected:
    void SetUp() override
    {
        notFirstRun();
        start();
        // As the entry point does: the table owns the box.
        box = new AboutBox(table.get(), shell);
        table->setAboutBox(box);
    }

    QString site() const { return QString::fromLatin1(SiteBaseAddress); }

    AboutBox* box = nullptr;
};

TEST_F(AboutBoxTest, CreatedHiddenWithItsDesignAndTheBuildWidth)
{
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "About");
    EXPECT_EQ(box->size(), QSize(527, 405));
    // Equal minimum and maximum sizes mean the box cannot be resized.
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    // A pointer takes 8 bytes in a 64-bit build, so the expected caption follows the build the
    // test itself runs in.
    EXPECT_EQ(box->bitWidthCaption()->text(), sizeof(void*) == 8 ? "64-Bit" : "32-Bit");
    EXPECT_EQ(box->bitWidthCaption()->toolTip(), "Click here to visit my website");
    EXPECT_EQ(box->banner()->toolTip(), "Click here to visit my website");
    EXPECT_EQ(box->banner()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(box->bitWidthCaption()->cursor().shape(), Qt::PointingHandCursor);
    // The product name takes the place of %s: "Aces Up" gives the "Quorlane Aces Up" expected in
    // the later tests.
    EXPECT_EQ(box->productTemplate(), "Quorlane %s");
    // There is no page address until the first show hands one over.
    EXPECT_FALSE(box->pageAddress().has_value());
    EXPECT_EQ(box->banner()->geometry(), QRect(0, 0, 527, 201));
    EXPECT_EQ(box->okButton()->geometry(), QRect(215, 372, 75, 25));
    EXPECT_TRUE(box->okButton()->isDefault());
}

// The About command fills the box and shows it beside the table, which
// stays usable; a second command fills the same box again.
TEST_F(AboutBoxTest, AboutCommandFillsAndShowsTheBox)
{
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        choose("About1");
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(box->characterSetCaption()->text(), "ANSI-Char");
        EXPECT_EQ(box->productLine()->text(), "Quorlane Aces Up");
        EXPECT_EQ(box->versionLine()->text(), "Version 1.0.0.1");
        EXPECT_EQ(box->commentsLabel()->text(), "");
        EXPECT_EQ(box->bitWidthCaption()->text(), sizeof(void*) == 8 ? "64-Bit" : "32-Bit");
        EXPECT_EQ(box->pageAddress(), site().toStdString() + "/aces-up-solitaire/");
        // Still one box after the second command, so the command reuses it and does not create
        // another.
        EXPECT_EQ(table->findChildren<AboutBox*>().size(), 1);
    }
    // Showing the box neither raises a message nor opens a link by itself.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(AboutBoxTest, EveryShowReplacesTheContents)
{
    // Every argument differs from what the About command passes, so a label left over from this
    // show would be caught after the next one.
    box->ShowAbout("Other", "Some comments", "x/", ProgramVersion{7, 8, 9, 10}, CharacterSet::Wide);
    EXPECT_EQ(box->characterSetCaption()->text(), "WIDE-Char");
    EXPECT_EQ(box->productLine()->text(), "Quorlane Other");
    EXPECT_EQ(box->versionLine()->text(), "Version 7.8.9.10");
    EXPECT_EQ(box->commentsLabel()->text(), "Some comments");
    // The path is joined to the site address as it stands, with no slash added: "x/" follows the
    // base directly.
    EXPECT_EQ(box->pageAddress(), site().toStdString() + "x/");
    // Taken after the first show; the second show must leave the box where it is.
    const QPoint placed = box->pos();

    choose("About1");
    EXPECT_EQ(box->characterSetCaption()->text(), "ANSI-Char");
    EXPECT_EQ(box->productLine()->text(), "Quorlane Aces Up");
    EXPECT_EQ(box->versionLine()->text(), "Version 1.0.0.1");
    EXPECT_EQ(box->commentsLabel()->text(), "");
    EXPECT_EQ(box->pageAddress(), site().toStdString() + "/aces-up-solitaire/");
    EXPECT_EQ(box->pos(), placed);
}

// The banner and the bit-width caption open the site's home page, never
// the address the show handed over; the character-set caption is no link.
TEST_F(AboutBoxTest, BannerAndBitWidthOpenTheSite)
{
    choose("About1");
    QTest::mouseClick(box->banner(), Qt::LeftButton);
    QTest::mouseClick(box->bitWidthCaption(), Qt::LeftButton);
    QTest::mouseClick(box->banner(), Qt::RightButton);
    QTest::mouseClick(box->characterSetCaption(), Qt::LeftButton);
    // Four clicks, two openings: the right click on the banner and the click on the character-set
    // caption add nothing.
    EXPECT_EQ(shell.opened, (std::vector<QString>{site(), site()}));
    // Makes the next opening fail. The attempt is still recorded as the third entry, but the
    // player sees no message and the box stays open.
    shell.openResults = {false};
    QTest::mouseClick(box->banner(), Qt::LeftButton);
    EXPECT_EQ(shell.opened.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(box->isVisible());
}

TEST_F(AboutBoxTest, OkEnterAndTheCloseBoxHideTheBox)
{
    choose("About1");
    // Escape is ignored, although a plain QDialog would close on it.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    // Return and the OK button leave the same result, 1. After close() only the visibility is
    // checked.
    EXPECT_EQ(box->result(), 1);

    choose("About1");
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), 1);
    EXPECT_EQ(box->productLine()->text(), "Quorlane Aces Up");

    choose("About1");
    box->close();
    EXPECT_FALSE(box->isVisible());
    // The box was hidden and not deleted by close(), so the command can show it again.
    choose("About1");
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(table->isEnabled());
}

// A build record in place of the version: a build number replaces the
// version line, a compile time replaces that.
TEST_F(AboutBoxTest, BuildDataReplacesTheVersionLine)
{
    // One row is a build record and the line it must give: how the line starts, and whether it
    // contains a time of day.
    struct Case {
        uint32_t buildNumber;
        double compileTime;
        QString starts;
        bool hasTime;
    };
    // The compile time counts days, with the time of day as the fraction: 45000.5 is half a day
    // past midnight, so 12:00:00, while 45000 shows a date alone. 1e300 is no usable date and
    // falls back to the build number, 57. With both values zero the version stays.
    const Case cases[] = {
        {0, 0, "Version 0.2.3.4", false},
        {57, 0, "Build#57", false},
        {57, 45000.5, "Compiled on ", true},
        {0, 45000, "Compiled on ", false},
        {57, 1e300, "Build#57", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts.toStdString() + " " + std::to_string(c.compileTime));
        box->ShowAbout("Aces Up", "", "/", BuildRecord{{0, 2, 3, 4}, c.buildNumber, c.compileTime});
        const QString line = box->versionLine()->text();
        EXPECT_TRUE(line.startsWith(c.starts)) << line.toStdString();
        if (c.starts == "Compiled on ") {
            // Something must follow the prefix; the date itself is not compared.
            EXPECT_GT(line.size(), c.starts.size());
            EXPECT_EQ(line.contains("12:00:00"), c.hasTime) << line.toStdString();
            EXPECT_EQ(line.contains(':'), c.hasTime) << line.toStdString();
        }
    }
}

// The banner is the 528 x 374, 256-colour picture and the box shows the
// program's icon, which every window of the program carries too.
TEST_F(AboutBoxTest, PicturesAndTheProgramIcon)
{
    const QImage& banner = box->banner()->picture();
    // The picture is larger than the 527 x 201 area the banner occupies in the box.
    EXPECT_EQ(banner.size(), QSize(528, 374));
    EXPECT_EQ(banner.format(), QImage::Format_Indexed8);
    EXPECT_EQ(box->programIconImage()->geometry(), QRect(8, 8, 65, 57));
    EXPECT_EQ(box->programIconImage()->picture().size(), QSize(64, 64));
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // Each of these six sizes must be there; further sizes would not fail the test.
    for (int size : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(icon.pixmap(32).isNull());
}

}  // namespace
}  // namespace acesup
