/*
 * Builds folder paths from the environment, falling back from the XDG variable to HOME and then to
 * a relative path.
 */
#include "core/store/game_folder.h"

#include <cstdlib>

namespace acesup {

std::string xdgBaseFolder(const char* variable, const char* underHome)
{
    std::string base;
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/" + underHome;
    else
        base = underHome;
    // A base of "/" becomes empty, and the "/Halvek/AcesUp" added below then starts at the root.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string gameFolderPath()
{
    return xdgBaseFolder("XDG_DATA_HOME", ".local/share") + "/Halvek/AcesUp";
}

}  // namespace acesup
