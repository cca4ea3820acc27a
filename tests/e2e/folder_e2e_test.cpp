// The game keeps its files in its own folder: copies started from different
// working directories find the same saved game and the same card back.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "core/formats/resource_names.h"
#include "core/game/deal.h"
#include "core/game/moves.h"
#include "tests/e2e/desktop.h"
#include "tests/support/pictures.h"

namespace acesup::e2e {
namespace {

using FolderE2e = DesktopTest;

bool waitForFile(const QString& path, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < timeoutMs)
        QThread::msleep(100);
    return QFile::exists(path);
}

// The files a folder holds, other than folders.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

TEST_F(FolderE2e, CopiesFromDifferentFoldersShareTheSaveAndTheBack)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("\"CardBack\"=dword:00000002\n");
    ASSERT_FALSE(QFile::exists(gamePath(QString())));
    QTemporaryDir other;
    QImage red(71, 96, QImage::Format_RGB32);
    red.fill(qRgb(200, 10, 100));
    const QString picture = other.filePath("red.bmp");
    ASSERT_TRUE(red.save(picture, "BMP"));

    // The first copy, started in one folder: a deal, then Save Game, then a
    // custom back through the Change Deck dialog.
    QProcess& first = startGame({"7"});
    const qulonglong table = waitForWindow("^Aces Up Solitaire #7$");
    ASSERT_NE(table, 0u);
    pressKey(table, "space");
    chooseMenu(table, 0, 3);  // Game > Save Game
    ASSERT_TRUE(waitForFile(gamePath("AcesUp.sav")));
    chooseMenu(table, 0, 4);  // Game > Change Card Deck
    const qulonglong dialog = waitForWindow("^Change Deck$");
    ASSERT_NE(dialog, 0u);
    click(dialog, 348, 224);  // Custom Back
    const qulonglong chooser = waitForWindow("^Choose Back$");
    ASSERT_NE(chooser, 0u);
    typeText(chooser, picture);
    pressKey(chooser, "Return");
    ASSERT_TRUE(waitForFile(gamePath("AcesUp.bac")));
    first.kill();
    first.waitForFinished();

    // The second copy, started in another folder, resumes that game with
    // that back.
    startGameIn(other.path(), {"/L"});
    const qulonglong next = waitForWindow("^Aces Up Solitaire #7$");
    ASSERT_NE(next, 0u);
    QThread::msleep(500);
    const QImage shot = screenshot(next).convertToFormat(QImage::Format_RGB32);
    const int top = shot.height() - 414;
    Game expected;
    StartGame(expected, 7);
    DealFromStock(expected.piles);
    for (int p = 0; p < 4; ++p) {
        const TCard t = expected.pile(p).top();
        const int y = 16 * (expected.pile(p).count() - 1);
        EXPECT_TRUE(samePicture(shot.copy(71 * p, top + y, 71, 96), cardBitmap(CardResourceName(t.Rank, t.Suit))))
            << p;
    }
    EXPECT_EQ(shot.pixel(414 + 35, top + 2), qRgb(200, 10, 100));

    // Nothing of the game's landed where either copy was started.
    EXPECT_TRUE(filesIn(work_.path()).isEmpty()) << filesIn(work_.path()).join(' ').toStdString();
    EXPECT_EQ(filesIn(other.path()), QStringList{"red.bmp"});
}

}  // namespace
}  // namespace acesup::e2e
