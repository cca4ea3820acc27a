// Game numbers from text, and the command lines the program writes for its
// next copy.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/result.h"

namespace acesup {

// After leading spaces: an optional sign and decimal digits within the 32-bit
// range, or "$", "x", "X", "0x", "0X" and at most 32 bits of hex digits,
// taken as signed. Anything else is the conversion error, whose text names
// the text: "'12a' is not a valid integer value".
Result<int32_t> ParseInteger(std::string_view text);

// What the player may type as a game number before it is converted:
// digits and minus signs only (the empty text passes).
bool onlyDigitsAndMinus(std::string_view text);

struct WindowBounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowBounds&) const = default;
};

// "%d %d %d %d %d": the game, then the table window's outer bounds.
std::string newGameParameters(int32_t game, const WindowBounds& b);
// "/L %d %d %d %d": resume the saved game in a window at these bounds.
std::string resumeParameters(const WindowBounds& b);

// The window bounds a relaunch line carries after its first argument: four
// whole numbers, or nothing.
std::optional<WindowBounds> boundsFromArguments(std::span<const std::string> args);

// The fifth argument as a card back: only a whole number from 0 to 11.
std::optional<uint32_t> cardBackFromArgument(std::string_view arg);

// What the command line asks for before any window exists. Game numbers,
// "/", "/L" and the relaunch lines all mean Play; the window reads them.
struct CommandLineRequest {
    enum Kind { Play, PrintAndExit } kind = Play;
    std::string output;  // for standard output
    int exitCode = 0;
};

// The program's options and its usage text, in one place: --help or -h
// anywhere prints the usage, --version the name and version; the first of
// them decides. Everything else is left to the game.
CommandLineRequest readCommandLine(const std::vector<std::string>& args);

}  // namespace acesup
