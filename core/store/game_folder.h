// Where the game keeps its own files: the saved game, the custom back, the
// sounds and the rules documents.
#pragma once

#include <string>

namespace acesup {

// The player's own card back, a BMP file of the game's folder.
inline constexpr const char* CustomBackFileName = "AcesUp.bac";

// The folder an XDG variable names, or `underHome` in the home folder when
// it is unset, empty or not an absolute path (as the XDG rules say); no
// slash at its end.
std::string xdgBaseFolder(const char* variable, const char* underHome);

// $XDG_DATA_HOME/Halvek/AcesUp, with ~/.local/share in place of a variable
// that is unset, empty or not an absolute path (as the XDG rules say).
std::string gameFolderPath();

}  // namespace acesup
