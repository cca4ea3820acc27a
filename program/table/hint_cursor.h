// The pointer over a pile whose top card can be discarded.
#pragma once

#include <QCursor>

namespace acesup {

// Logical size of the desktop's usual pointer, which the hint matches.
inline constexpr int HintCursorSize = 24;

// An up arrow of the program's own drawing, HintCursorSize pixels square at
// the screen's pixel ratio: a picture of HintCursorSize x ratio device
// pixels carrying that ratio, with its hot spot at the arrow's tip.
QCursor hintCursor(qreal ratio);

}  // namespace acesup
