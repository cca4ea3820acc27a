// Start-up of the table window, in its fixed order.
#include <QFileInfo>
#include <QImage>
#include <QLabel>

#include "core/store/card_back_setting.h"
#include "core/store/game_folder.h"
#include "core/store/settings_store.h"
#include "program/platform/game_files.h"
#include "program/table/raise_error.h"
#include "program/table/table_window.h"

namespace acesup {

void TableWindow::startUp()
{
    statusFormat_ = statusLine_->text();
    round_.setElapsed(0);
    // The card areas fill themselves with the table's green (see paintArea).
    images_.facesCreated = true;
    round_.generator().SeedFromClock(platform_.clock.millisecondsSinceMidnight());

    // Everything start-up needs from the store is read before any message
    // box; nothing of it stays open while the player reads one.
    bool created = false;
    uint32_t noHints = 0;
    uint32_t winnableDeals = 0;
    std::optional<WindowBounds> keptBounds;
    {
        const KeyAtStart start = platform_.store.readAtStart();
        created = start.created;
        readDword(start.key.get(), "NoHints", noHints);
        readDword(start.key.get(), "WinnableDealsOnly", winnableDeals);
        images_.deckModule = OpenDeckModule(start.key.get());
        images_.CardBackIndex = ReadCardBackSetting(start.key.get(), round_.generator(), args_);
        keptBounds = readKeptWindowBounds(start.key.get());
    }
    if (created)
        ShowHowToUse();
    noHintsItem_->setChecked(noHints == 1);
    winnableDealsItem_->setChecked(winnableDeals == 1);
    placeWindow(keptBounds);

    chooseGame();  // a rejected game number ends start-up here

    movesLabel_->setVisible(round_.movesAvailable());
    images_.LoadCardImages();
    loadCustomBack();
}

void TableWindow::chooseGame()
{
    if (args_.empty() || args_[0] == "/")
        StartGame(RandomGameNumber(round_.generator()));
    else if (args_[0] != "/L")
        StartGame(valueOrRaise(ParseInteger(args_[0])));
    if (!args_.empty() && args_[0] == "/L")
        onLoadSavedGame();
}

void TableWindow::StartGame(int32_t number)
{
    setCaption(QStringLiteral("Aces Up Solitaire #%1").arg(number));
    round_.deal(number);
    repaintTable();
}

// The player's own back, when there is one, takes the place of the chosen
// back. A file that is not a picture is reported and the chosen back stays.
void TableWindow::loadCustomBack()
{
    const QString name = gameFilePath(QString::fromLatin1(CustomBackFileName));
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
