// Comparing pictures pixel by pixel, saying where they first differ.
#pragma once

#include <QImage>
#include <gtest/gtest.h>

namespace acesup {

// Gives a result for EXPECT_TRUE or ASSERT_TRUE that carries its own explanation, stopping at the
// first differing pixel, row by row from the top; coordinates print in decimal, colours in hex.
inline testing::AssertionResult samePicture(const QImage& actual, const QImage& expected)
{
    // Must come first: the loops read both images at the same coordinates.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return testing::AssertionFailure() << "first difference at " << x << "," << y << ": " << std::hex
                                                   << actual.pixel(x, y) << " instead of " << expected.pixel(x, y);
    return testing::AssertionSuccess();
}

}  // namespace acesup
