/*
 * Checks how wanted window bounds are fitted to the screens and how bounds survive as text. One
 * test runs a table of bounds through boundsOnScreens against a fixed two-screen layout; the other
 * takes bounds through boundsText and boundsFromText and then tries texts that must be refused.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/cli/window_placement.h"

namespace acesup {

// Lies in acesup, not in the unnamed namespace, so that GoogleTest finds it by argument-dependent
// lookup when it prints a failure.
std::ostream& operator<<(std::ostream& os, const WindowBounds& b)
{
    return os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

namespace {

// Two screens side by side; the first has a panel of 30 pixels at its top.
const std::vector<ScreenArea> Screens = {
    {{0, 0, 1024, 768}, {0, 30, 1024, 738}},
    {{1024, 0, 800, 600}, {1024, 0, 800, 600}},
};

TEST(WindowPlacement, BoundsStayOnTheScreens)
{
    // An empty placed means the bounds are refused. The second screen covers x from 1024 to 1823,
    // so a left edge of 1824 misses it. Oversized bounds keep their corner and only shrink.
    const struct {
        WindowBounds wanted;
        std::optional<WindowBounds> placed;
    } cases[] = {
        {{43, 106, 501, 472}, WindowBounds{43, 106, 501, 472}},
        {{-400, -300, 501, 472}, WindowBounds{-400, -300, 501, 472}},  // partly on screen
        {{1100, 50, 501, 472}, WindowBounds{1100, 50, 501, 472}},
        {{-9000, -9000, 400, 300}, std::nullopt},
        {{1824, 0, 400, 300}, std::nullopt},  // touches the right edge only
        {{0, 768, 400, 300}, std::nullopt},
        // Bounded by the available area of the screen covered most.
        {{100, 100, 2147483647, 2147483647}, WindowBounds{100, 100, 1024, 738}},
        {{1200, 10, 5000, 5000}, WindowBounds{1200, 10, 800, 600}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, std::nullopt},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, std::nullopt},
        {{0, 0, 0, 300}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto placed = boundsOnScreens(c.wanted, Screens);
        EXPECT_EQ(placed.has_value(), c.placed.has_value()) << c.wanted;
        if (placed && c.placed) {
            EXPECT_EQ(*placed, *c.placed) << c.wanted;
        }
    }
    EXPECT_FALSE(boundsOnScreens({0, 0, 100, 100}, {}));
}

TEST(WindowPlacement, KeptBoundsAsText)
{
    EXPECT_EQ(boundsText({43, -106, 501, 472}), "43 -106 501 472");
    const auto back = boundsFromText("43 -106 501 472");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (WindowBounds{43, -106, 501, 472}));
    // Extra spaces, a fifth number and a zero or negative size are all refused; 2147483648 is one
    // more than an int holds.
    for (const char* bad : {"", "43 106 501", "43 106 501 472 9", "43  106 501 472", " 43 106 501 472",
                            "43 106 501 472 ", "43 106 0 472", "43 106 501 -1", "x 106 501 472",
                            "43 106 501 2147483648", "$2B 106 501 472"})
        EXPECT_FALSE(boundsFromText(bad)) << bad;
}

}  // namespace
}  // namespace acesup
