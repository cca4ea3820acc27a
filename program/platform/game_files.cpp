/*
 * Joins a file name to the game's folder, making that folder first for a write.
 */
#include "program/platform/game_files.h"

#include <QDir>
#include <QFile>

#include "core/store/game_folder.h"

namespace acesup {

QString gameFilePath(const QString& name, GameFileUse use)
{
    const QDir folder(QFile::decodeName(QByteArray::fromStdString(gameFolderPath())));
    // The path "." stands for the folder itself, which mkpath makes along with its missing
    // parents.
    if (use == GameFileUse::Writing && !folder.exists())
        folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

}  // namespace acesup
