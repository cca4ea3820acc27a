/*
 * Turns command-line text into numbers, window bounds and a card back, and writes the parameter
 * lines for a relaunch. integerFrom does the conversion: ParseInteger wraps its failure in an
 * error text, while wholeNumber lets only plain decimals through to it, which keeps hexadecimal
 * and leading blanks out of bounds and card backs. boundsFromArguments reads the four numbers that
 * newGameParameters and resumeParameters write after their first item.
 */
#include "core/cli/command_line.h"

#include <cstdio>

#ifndef ACESUP_VERSION
#define ACESUP_VERSION "0"
#endif

#include "core/base/ascii_text.h"

namespace acesup {

namespace {

std::optional<int32_t> integerFrom(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    s.remove_prefix(i);
    if (s.empty())
        return std::nullopt;

    // Length of the hexadecimal prefix, 0 for a decimal number. "0x1F" gives 2 and leaves "1F",
    // while "x" alone has no digits left and is refused.
    size_t hexStart = 0;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X')
        hexStart = 1;
    else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        hexStart = 2;
    if (hexStart) {
        if (hexStart == s.size())
            return std::nullopt;
        uint64_t value = 0;
        for (char c : s.substr(hexStart)) {
            const int d = hexDigitValue(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + uint64_t(d);
            // Tested after each digit, so value never exceeds 32 bits before the next
            // multiplication and the 64-bit arithmetic cannot wrap, however long the text is.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The 32 bits are taken over as a signed number: $FFFFFFFF gives -1 and $80000000 gives
        // -2147483648.
        return int32_t(uint32_t(value));
    }

    bool negative = false;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    // The negative side reaches one further, so "-2147483648" passes while "2147483648" fails.
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    // Negated in 64 bits, because 2147483648 does not fit an int32_t until the sign is applied.
    return negative ? int32_t(-int64_t(value)) : int32_t(value);
}

}  // namespace

Result<int32_t> ParseInteger(std::string_view text)
{
    if (auto n = integerFrom(text))
        return *n;
    return Failure{Error{"'" + std::string(text) + "' is not a valid integer value", {}}};
}

bool onlyDigitsAndMinus(std::string_view text)
{
    // The place and number of minus signs are not checked: "1-2" passes here and is refused later
    // by ParseInteger.
    for (char c : text) {
        if (c != '-' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

std::string newGameParameters(int32_t game, const WindowBounds& b)
{
    // Five 32-bit numbers take at most 11 characters each, 59 with the four blanks between them,
    // so the line is not cut short.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d", game, b.left, b.top, b.width, b.height);
    return buf;
}

std::string resumeParameters(const WindowBounds& b)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "/L %d %d %d %d", b.left, b.top, b.width, b.height);
    return buf;
}

namespace {

std::optional<int32_t> wholeNumber(std::string_view s)
{
    // One sign is left out of the digit test, so "+5" passes, while a sign alone or an empty text
    // is refused.
    const size_t digits = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (s.size() == digits)
        return std::nullopt;
    for (char c : s.substr(digits)) {
        if (c < '0' || c > '9')
            return std::nullopt;  // plain decimal only
    }
    return integerFrom(s);
}

}  // namespace

std::optional<WindowBounds> boundsFromArguments(std::span<const std::string> args)
{
    // Arguments after the fourth are ignored here, which leaves room for a card back behind the
    // bounds.
    if (args.size() < 4)
        return std::nullopt;
    int32_t v[4];
    for (size_t i = 0; i < 4; ++i) {
        auto n = wholeNumber(args[i]);
        if (!n)
            return std::nullopt;
        v[i] = *n;
    }
    // Left and top may be negative, as on a screen to the left of the main one, but a window needs
    // a positive size.
    if (v[2] <= 0 || v[3] <= 0)
        return std::nullopt;
    return WindowBounds{v[0], v[1], v[2], v[3]};
}

std::optional<uint32_t> cardBackFromArgument(std::string_view arg)
{
    auto n = wholeNumber(arg);
    if (!n || *n < 0 || *n > 11)
        return std::nullopt;
    return uint32_t(*n);
}

CommandLineRequest readCommandLine(const std::vector<std::string>& args)
{
    static constexpr const char* Usage =
        "Usage: acesup [GAME | / | /L]\n"
        "       acesup --solve GAME [GAME ...] | --census FIRST LAST\n"
        "Play the patience game Aces Up.\n"
        "\n"
        "  GAME         deal the game of this number: decimal from -2147483648 to\n"
        "               2147483647, or hexadecimal after $, x or 0x\n"
        "  /            deal a random game (the same as no argument)\n"
        "  /L           resume the saved game\n"
        "  --solve GAME [GAME ...]\n"
        "               print for each game \"GAME won KEYS\" with a winning line in\n"
        "               the keys below (_ for a deal), or \"GAME lost\"; no display\n"
        "  --census FIRST LAST\n"
        "               solve the games FIRST to LAST on every core and print how\n"
        "               many can be won; no display\n"
        "  -h, --help   show this help and exit\n"
        "  --version    show the name and version and exit\n"
        "\n"
        "Keys: a to d discard the top card of pile A to D, A to D (with Shift) move it\n"
        "to an empty pile, space deals four cards. h shows a hint, Ctrl+Z undoes,\n"
        "Ctrl+Y or Ctrl+Shift+Z redoes, F2 starts a new game, Ctrl+S saves,\n"
        "Ctrl+O loads the saved game, F1 shows how to play, Ctrl+Q quits.\n";
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return {CommandLineRequest::PrintAndExit, Usage, 0};
        if (arg == "--version")
            return {CommandLineRequest::PrintAndExit, "Aces Up Solitaire " ACESUP_VERSION "\n", 0};
    }
    return {};
}

}  // namespace acesup
