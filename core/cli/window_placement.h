// Where the table window opens: the bounds a relaunch line or the store
// carries, kept on the screens there are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cli/command_line.h"

namespace acesup {

struct ScreenArea {
    WindowBounds geometry;   // the whole screen
    WindowBounds available;  // less the desktop's panels
};

// The outer bounds a window asked to stand at `wanted` takes: none when the
// rectangle touches no screen; otherwise its place, its size bounded by the
// available area of the screen it covers most. Safe for any whole numbers.
std::optional<WindowBounds> boundsOnScreens(const WindowBounds& wanted, const std::vector<ScreenArea>& screens);

// The kept bounds as the store holds them: "left top width height".
std::string boundsText(const WindowBounds& b);
// Four whole numbers separated by single blanks, width and height above 0.
std::optional<WindowBounds> boundsFromText(std::string_view text);

}  // namespace acesup
