// "Save Game" and "Load Saved Game".
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include "store/saved_game.h"
#include "table/acesup_table.h"

namespace acesup {

namespace {

// The magic, the game number, six piles of at most 52 cards and the time.
constexpr qint64 LongestSavedGame =
    qint64(SavedGameMagic.size()) + 4 + PileCount * (1 + 2 * MaxSavedPileCount) + 10;

// Writes the whole file anew beside the old one and then puts it in its
// place. Written unbuffered with every write checked: a buffered QSaveFile
// can take a short write (a full disk, a size limit) for success.
bool replaceFile(const QString& name, const std::vector<uint8_t>& bytes, QString* error)
{
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const auto* data = reinterpret_cast<const char*>(bytes.data());
        const qint64 size = qint64(bytes.size());
        qint64 done = 0;
        while (done < size) {
            const qint64 n = file.write(data + done, size - done);
            if (n <= 0)
                break;
            done += n;
        }
        if (done == size && file.commit())
            return true;
    }
    *error = file.errorString();
    return false;
}

}  // namespace

void TAcesUpTable::SaveGame1Click()
{
    saveGame();
}

// A save that fails never destroys the one before it, and the player hears
// of it.
bool TAcesUpTable::saveGame()
{
    QString error;
    if (replaceFile(QString::fromLatin1(SavedGameFileName), encodeSavedGame(game_, ElapsedTime), &error))
        return true;
    AskUser(QStringLiteral("Couldn't save the game: %1").arg(error), QStringLiteral("Aces Up"),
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
    // Bytes after the time are never looked at, so a huge file costs no
    // more than a valid one; a file that cannot be read holds no magic.
    QByteArray data;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
        data = file.read(LongestSavedGame);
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
