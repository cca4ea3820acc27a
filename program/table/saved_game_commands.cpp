// "Save Game" and "Load Saved Game".
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/store/saved_game.h"
#include "program/platform/game_files.h"
#include "program/platform/replace_file.h"
#include "program/table/table_window.h"

namespace acesup {

namespace {

// The magic, the game number, six piles of at most 52 cards and the time.
constexpr qint64 LongestSavedGame =
    qint64(SavedGameMagic.size()) + 4 + PileCount * (1 + 2 * MaxSavedPileCount) + 10;

}  // namespace

void TableWindow::onSaveGame()
{
    saveGame();
}

// A save that fails never destroys the one before it, and the player hears
// of it.
bool TableWindow::saveGame()
{
    const std::vector<uint8_t> bytes = encodeSavedGame(round_.game(), round_.elapsed());
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    const Status saved = replaceFile(gameFilePath(QString::fromLatin1(SavedGameFileName), GameFileUse::Writing), data);
    if (saved)
        return true;
    AskUser(QStringLiteral("Couldn't save the game: %1").arg(QString::fromStdString(saved.error().what)),
            QStringLiteral("Aces Up"), ErrorMessage);
    return false;
}

void TableWindow::onLoadSavedGame()
{
    const QString name = gameFilePath(QString::fromLatin1(SavedGameFileName));
    if (!QFileInfo(name).isFile()) {
        AskUser(QString::fromLatin1(NoSavedGameMessage), QStringLiteral("Aces Up"), InformationMessage);
        return;
    }
    // Bytes after the time are never looked at, so a huge file costs no
    // more than a valid one; a file that cannot be read holds no magic.
    QByteArray data;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
        data = file.read(LongestSavedGame);
    file.close();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    // All or nothing: a bad file leaves the game, the caption and the clock
    // as they were.
    const auto decoded = decodeSavedGame({bytes, size_t(data.size())});
    if (decoded) {
        clockTimer_->stop();
        const Piles before = round_.piles();
        round_.load(decoded->GameNumber, decoded->piles, decoded->elapsed);
        positionChanged(before, PositionChange::Back);
        repaintTable();
        setCaption(QStringLiteral("Aces Up Solitaire #%1").arg(round_.number()));
        clockTimer_->start();
        return;
    }
    // The clock stands still while a bad time is reported.
    const bool clockWasRunning = clockTimer_->isActive();
    const bool timeRead = decoded.error().fault == SavedGameError::BadTime;
    if (timeRead)
        clockTimer_->stop();
    AskUser(QString::fromLatin1(decoded.error().playerMessage()), QStringLiteral("Aces Up"), ErrorMessage);
    if (timeRead && clockWasRunning)
        clockTimer_->start();
}

}  // namespace acesup
