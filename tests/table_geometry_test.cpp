// The table's geometry agrees with itself: what the design size shows, where
// a press lands, and what the smallest window keeps in view.
#include <gtest/gtest.h>

#include "core/game/cards.h"
#include "program/table/table_geometry.h"

namespace acesup {
namespace {

using namespace geometry;

TEST(TableGeometry, TheDesignSizeShowsATallestPileWholeAndTheStatusLine)
{
    EXPECT_EQ(ClientSize, QSize(485, 414));
    EXPECT_EQ(PileAreaHeight, 288);
    // The top card of thirteen lies at y = 192 and shows whole.
    EXPECT_EQ(TableauStep * (TallestPile - 1) + CardHeight, PileAreaHeight);
    EXPECT_EQ(PileAreaHeight + DiscardRowHeight + StatusHeight, ClientHeight);
    // The four piles and the stock fit side by side, with room between.
    EXPECT_LT((TableauCount + 1) * CardWidth, ClientWidth);
    EXPECT_EQ(MinimumClientWidth, (TableauCount + 1) * CardWidth);
    EXPECT_EQ(MinimumClientHeight, 222);
}

TEST(TableGeometry, TheDiscardRowCutsItsTwentySeventhCardAtTheDesignWidth)
{
    const auto right = [](int i) { return DiscardStep * i + CardWidth; };
    EXPECT_LE(right(25), ClientWidth);
    EXPECT_GT(right(26), ClientWidth);
    EXPECT_LT(DiscardStep * 30, ClientWidth);
    EXPECT_GE(DiscardStep * 31, ClientWidth);
}

// The notice stands between pile D and the stock, its last pixels over the
// stock's area at the design width.
TEST(TableGeometry, TheMovesNoticeStandsBetweenThePilesAndTheStock)
{
    EXPECT_GT(MovesLabelBounds.left(), TableauCount * CardWidth);
    EXPECT_EQ(MovesLabelBounds.right() + 1 - (ClientWidth - CardWidth), 18);
    EXPECT_LT(MovesLabelBounds.bottom(), CardHeight);
}

TEST(TableGeometry, APressPicksTheStripItFallsOn)
{
    const std::pair<int, int> presses[] = {{0, 0}, {15, 0}, {16, 1}, {47, 2}, {48, 3}, {191, 11}, {192, 12},
                                           {287, 17}};
    for (auto [y, strip] : presses)
        EXPECT_EQ(stripIndexAt(y), strip) << y;
    EXPECT_EQ(StripHeight, TableauStep);
}

}  // namespace
}  // namespace acesup
