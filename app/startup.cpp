// Start-up of the table window, in its fixed order.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "cards/card_back_setting.h"
#include "platform/game_files.h"
#include "store/settings_store.h"
#include "table/acesup_table.h"

namespace acesup {

void TAcesUpTable::FormCreate()
{
    StatusFormat = Panel1->text();
    ElapsedTime = 0;
    // The paint boxes fill themselves with the table's green (see FormPaint).
    images_.facesCreated = true;
    game_.generator.SeedFromClock(platform_.clock.millisecondsSinceMidnight());

    bool created = false;
    auto key = platform_.store.open(&created);
    if (key && created)
        ShowHowToUse();

    uint32_t noHints = 0;
    readDword(key.get(), "NoHints", noHints);
    NoHints1->setChecked(noHints == 1);

    images_.deckModule = OpenDeckModule(key.get());
    images_.CardBackIndex = ReadCardBackSetting(platform_.store, game_.generator, args_);

    chooseGame();  // a rejected game number ends start-up here
    applyRelaunchBounds();

    Label1->setVisible(UpdateMovesAvailable());
    images_.LoadCardImages();
    key.reset();
    loadCustomBack();
}

void TAcesUpTable::chooseGame()
{
    if (args_.empty() || args_[0] == "/")
        StartGame(RandomGameNumber(game_.generator));
    else if (args_[0] != "/L")
        StartGame(ParseInteger(args_[0]));
    if (!args_.empty() && args_[0] == "/L")
        LoadSavedGame1Click();
}

void TAcesUpTable::StartGame(int32_t number)
{
    setCaption(QStringLiteral("Aces Up Solitaire #%1").arg(number));
    acesup::StartGame(game_, number);
    FormPaint();
}

// A relaunch line carries the old window's outer bounds; the new window takes
// them when they are whole numbers and lie at least partly on a screen.
void TAcesUpTable::applyRelaunchBounds()
{
    if (args_.size() < 5)
        return;
    const auto bounds = boundsFromArguments(&args_[1], 4);
    if (!bounds)
        return;
    const QRect wanted(bounds->left, bounds->top, bounds->width, bounds->height);
    bool onScreen = false;
    for (QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(wanted);
    if (!onScreen)
        return;
    pendingBounds_ = wanted;
    move(wanted.topLeft());
    resize(wanted.size());
}

// Once the window manager has put its frame around the window, the frame is
// taken off the size again so that the outer bounds are the ones asked for.
void TAcesUpTable::fitPendingBounds()
{
    if (pendingBounds_.isNull())
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner)
        return;
    const QSize margins = frame.size() - inner.size();
    resize(pendingBounds_.size() - margins);
    move(pendingBounds_.topLeft());
    pendingBounds_ = QRect();
}

// The player's own back, when there is one, takes the place of the chosen
// back. A file that is not a picture is reported and the chosen back stays.
void TAcesUpTable::loadCustomBack()
{
    const QString name = gameFilePath(QStringLiteral("AcesUp.bac"));
    if (!QFileInfo(name).isFile())
        return;
    QImage picture;
    if (!picture.load(name)) {
        reportError("Bitmap image is not valid");
        return;
    }
    images_.BackBitmap = forDrawing(picture);
}

}  // namespace acesup
