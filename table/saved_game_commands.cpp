// "Save Game" and "Load Saved Game".
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include "store/saved_game.h"
#include "table/acesup_table.h"

namespace acesup {

void TAcesUpTable::SaveGame1Click()
{
    saveGame();
}

// Written whole to a temporary file and then renamed, so that a save that
// fails never destroys the one before it.
bool TAcesUpTable::saveGame()
{
    const std::vector<uint8_t> bytes = encodeSavedGame(game_, ElapsedTime);
    QSaveFile file(QString::fromLatin1(SavedGameFileName));
    if (file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size()) &&
        file.commit())
        return true;
    AskUser(QStringLiteral("Couldn't save the game: %1").arg(file.errorString()), QStringLiteral("Aces Up"),
            MB_OK | MB_ICONERROR);
    return false;
}

void TAcesUpTable::LoadSavedGame1Click()
{
    const QString name = QString::fromLatin1(SavedGameFileName);
    if (!QFileInfo(name).isFile()) {
        AskUser(QString::fromLatin1(NoSavedGameMessage), QStringLiteral("Aces Up"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QByteArray data;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();  // a file that cannot be read holds no magic
    file.close();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const LoadOutcome outcome = applySavedGame({bytes, size_t(data.size())}, game_, ElapsedTime);
    if (outcome == LoadOutcome::Loaded) {
        Timer2->stop();
        FormPaint();
        setCaption(QStringLiteral("Aces Up Solitaire #%1").arg(game_.GameNumber));
        Timer2->start();
        return;
    }
    // The clock stands still while a bad time is reported, and runs again after.
    const bool timeRead = outcome == LoadOutcome::BadTime;
    if (timeRead)
        Timer2->stop();
    AskUser(QString::fromLatin1(loadOutcomeMessage(outcome)), QStringLiteral("Aces Up"), MB_OK | MB_ICONERROR);
    if (timeRead)
        Timer2->start();
}

}  // namespace acesup
