// The desktop's own boxes, as the program sets them up.
#include <gtest/gtest.h>

#include "program/platform/qt_platform.h"

namespace acesup {
namespace {

// Each pattern is named once, in both cases, so that a chooser which
// matches case exactly still finds "deck.car" and "BACK.BMP".
TEST(QtDialogs, FileChooserFilterNamesEachPatternOnce)
{
    const struct {
        const char* name;
        const char* pattern;
        const char* filter;
    } cases[] = {
        {"Card Deck DLLs", "*.CAR", "Card Deck DLLs (*.CAR *.car)"},
        {"Bitmap Pictures", "*.bmp", "Bitmap Pictures (*.bmp *.BMP)"},
        {"Anything", "*", "Anything (*)"},
    };
    for (const auto& c : cases) {
        OpenFileRequest request;
        request.filterName = QString::fromLatin1(c.name);
        request.pattern = QString::fromLatin1(c.pattern);
        EXPECT_EQ(fileChooserFilter(request), QString::fromLatin1(c.filter));
    }
}

}  // namespace
}  // namespace acesup
