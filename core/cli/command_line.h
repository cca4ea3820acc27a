// Game numbers from text, and the command lines the program writes for its
// next copy.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace acesup {

// Raised for a text that is not a game number; the message names the text.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
};

// After leading spaces: an optional sign and decimal digits within the 32-bit
// range, or "$", "x", "X", "0x", "0X" and at most 32 bits of hex digits,
// taken as signed. Anything else raises ConversionError.
int32_t ParseInteger(const std::string& text);
// The same without raising; null for a rejected text.
std::optional<int32_t> tryParseInteger(std::string_view text);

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
std::optional<WindowBounds> boundsFromArguments(const std::string* args, size_t count);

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
