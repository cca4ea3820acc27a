// Start-up of the table window, in its fixed order.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include "core/store/card_back_setting.h"
#include "program/platform/game_files.h"
#include "core/store/settings_store.h"
#include "program/table/raise_error.h"
#include "program/table/table_window.h"

namespace acesup {

void TAcesUpTable::FormCreate()
{
    StatusFormat = Panel1->text();
    ElapsedTime = 0;
    // The paint boxes fill themselves with the table's green (see FormPaint).
    images_.facesCreated = true;
    game_.generator.SeedFromClock(platform_.clock.millisecondsSinceMidnight());

    // Everything start-up needs from the store is read before any message
    // box; nothing of it stays open while the player reads one.
    bool created = false;
    uint32_t noHints = 0;
    std::optional<WindowBounds> keptBounds;
    {
        const KeyAtStart start = platform_.store.readAtStart();
        created = start.created;
        const auto& key = start.key;
        readDword(key.get(), "NoHints", noHints);
        images_.deckModule = OpenDeckModule(key.get());
        images_.CardBackIndex = ReadCardBackSetting(key.get(), game_.generator, args_);
        keptBounds = readKeptWindowBounds(key.get());
    }
    if (created)
        ShowHowToUse();
    NoHints1->setChecked(noHints == 1);
    placeWindow(keptBounds);

    chooseGame();  // a rejected game number ends start-up here

    Label1->setVisible(UpdateMovesAvailable());
    images_.LoadCardImages();
    loadCustomBack();
}

void TAcesUpTable::chooseGame()
{
    if (args_.empty() || args_[0] == "/")
        StartGame(RandomGameNumber(game_.generator));
    else if (args_[0] != "/L")
        StartGame(valueOrRaise(ParseInteger(args_[0])));
    if (!args_.empty() && args_[0] == "/L")
        LoadSavedGame1Click();
}

void TAcesUpTable::StartGame(int32_t number)
{
    setCaption(QStringLiteral("Aces Up Solitaire #%1").arg(number));
    acesup::StartGame(game_, number);
    FormPaint();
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
