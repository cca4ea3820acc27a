/*
 * Fits a wanted window onto the given screens and converts window bounds to and from text.
 * boundsOnScreens picks the screen that shares the largest area with the window and limits the
 * size to what that screen has available. boundsFromText reads what boundsText writes, as long as
 * width and height are positive.
 */
#include "core/cli/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace acesup {

namespace {

// The area two rectangles share, in 64 bits: bounds may be any int.
int64_t overlap(const WindowBounds& a, const WindowBounds& b)
{
    const int64_t left = std::max<int64_t>(a.left, b.left);
    const int64_t top = std::max<int64_t>(a.top, b.top);
    const int64_t right = std::min<int64_t>(int64_t(a.left) + a.width, int64_t(b.left) + b.width);
    const int64_t bottom = std::min<int64_t>(int64_t(a.top) + a.height, int64_t(b.top) + b.height);
    // Rectangles that merely touch share nothing. Without this test, two negative sides would
    // multiply to a positive area.
    if (right <= left || bottom <= top)
        return 0;
    // Each side is below 2^32, so the product fits.
    return (right - left) * (bottom - top);
}

}  // namespace

std::optional<WindowBounds> boundsOnScreens(const WindowBounds& wanted, const std::vector<ScreenArea>& screens)
{
    if (wanted.width <= 0 || wanted.height <= 0)
        return std::nullopt;
    const ScreenArea* best = nullptr;
    int64_t bestOverlap = 0;
    for (const ScreenArea& s : screens) {
        const int64_t shared = overlap(wanted, s.geometry);
        // On a tie the earlier screen stays chosen, and a screen without any overlap is not
        // picked.
        if (shared > bestOverlap) {
            best = &s;
            bestOverlap = shared;
        }
    }
    if (!best)
        return std::nullopt;
    WindowBounds placed = wanted;
    // Only the size is cut: a width of 1500 with 1280 available becomes 1280, while left and top
    // stay. The inner max keeps at least 1.
    placed.width = std::min(wanted.width, std::max(1, best->available.width));
    placed.height = std::min(wanted.height, std::max(1, best->available.height));
    return placed;
}

std::string boundsText(const WindowBounds& b)
{
    return std::to_string(b.left) + " " + std::to_string(b.top) + " " + std::to_string(b.width) + " " +
           std::to_string(b.height);
}

std::optional<WindowBounds> boundsFromText(std::string_view text)
{
    std::string parts[4];
    size_t n = 0;
    size_t start = 0;
    for (;;) {
        const size_t blank = text.find(' ', start);
        // Refuses a fifth part before it would be written past the end of the array.
        if (n == 4)
            return std::nullopt;
        // Two blanks in a row give an empty part, which boundsFromArguments then refuses.
        parts[n++] = std::string(text.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    if (n != 4)
        return std::nullopt;
    return boundsFromArguments(parts);
}

}  // namespace acesup
