// The game's own files by name, in the game's folder wherever the program
// was started from.
#pragma once

#include <QString>

namespace acesup {

enum class GameFileUse { Reading, Writing };

// The path of the file of this name in the game's folder. For Writing the
// folder is made first when it is missing; a folder that cannot be made
// shows in the write that follows.
QString gameFilePath(const QString& name, GameFileUse use = GameFileUse::Reading);

}  // namespace acesup
