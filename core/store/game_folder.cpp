#include "core/store/game_folder.h"

#include <cstdlib>

namespace acesup {

std::string gameFolderPath()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".local/share";
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/Halvek/AcesUp";
}

}  // namespace acesup
