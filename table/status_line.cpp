// The play clock and the status line it writes once a second.
#include <QLabel>

#include "game/elapsed_time.h"
#include "table/acesup_table.h"

namespace acesup {

void TAcesUpTable::Timer2Timer()
{
    addTick(ElapsedTime);
    const std::string text = FormatStatusLine(StatusFormat.toStdString(), game_.pile(DiscardPile).count(),
                                              game_.pile(StockPile).count(), ElapsedTime, separators_.time);
    Panel1->setText(QString::fromStdString(text));
}

}  // namespace acesup
