// The program's icon in all its sizes.
#pragma once

#include <QIcon>

namespace acesup {

// Nothing is decoded until a size is asked for; on X11 a window asks for
// every size when it gets the icon, so start-up sets it only once the table
// is on screen.
QIcon programIcon();

}  // namespace acesup
