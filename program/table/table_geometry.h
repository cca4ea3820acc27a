// The table's sizes, steps and colours, in one place: painting, hit-testing,
// the layout and the Change Deck dialog all take them from here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace acesup::geometry {

// Every card picture, face, back and marker alike.
inline constexpr int CardWidth = 71;
inline constexpr int CardHeight = 96;
inline constexpr QSize CardSize{CardWidth, CardHeight};

// How far down a tableau pile each card lies below the one under it: the
// strip of a covered card that shows, and that a press picks it by.
inline constexpr int TableauStep = 16;
inline constexpr int StripHeight = TableauStep;
// How far down the stock each back lies below the one under it.
inline constexpr int StockStep = 4;
// How far right the discard row lays each card from the one before.
inline constexpr int DiscardStep = 16;

// The most cards that can stand on one pile: a card of each rank but the ace
// under an ace.
inline constexpr int TallestPile = 13;

// The bands of the client area, top down: the piles and the stock, the
// discard row, the status line.
inline constexpr int DiscardRowHeight = CardHeight;
inline constexpr int StatusHeight = 30;
// Tall enough for the tallest pile: its top card whole, each card under it a
// strip above.
inline constexpr int PileAreaHeight = TableauStep * (TallestPile - 1) + CardHeight;
// The client area the window opens with, and where the window opens.
inline constexpr int ClientWidth = 485;
inline constexpr int ClientHeight = PileAreaHeight + DiscardRowHeight + StatusHeight;
inline constexpr QSize ClientSize{ClientWidth, ClientHeight};
inline constexpr QPoint DesignPosition{43, 106};
// The smallest client area keeps the four piles and the stock side by side,
// the discard row and the status line in view, each pile area at least one
// card high.
inline constexpr int MinimumClientWidth = 5 * CardWidth;
inline constexpr int MinimumClientHeight = CardHeight + DiscardRowHeight + StatusHeight;

// The "Moves Avaliable" notice, between pile D and the stock.
inline constexpr QRect MovesLabelBounds{296, 8, 136, 15};

// The felt under the cards, and the window's background beside them.
inline constexpr QRgb TableGreen = qRgb(0, 128, 0);
inline constexpr QRgb TableBackground = qRgb(255, 255, 255);

// The strip under a press at height y in a tableau pile's area: the index of
// the card drawn there, counted from the bottom card (a pile with fewer cards
// shows its top card there).
constexpr int stripIndexAt(int y)
{
    return y / StripHeight;
}

}  // namespace acesup::geometry
