// The play clock, and the status line it writes once a second and the
// table writes after every change.
#include <QLabel>

#include "core/game/elapsed_time.h"
#include "program/table/table_window.h"

namespace acesup {

void TAcesUpTable::Timer2Timer()
{
    addTick(ElapsedTime);
    showStatus();
}

void TAcesUpTable::showStatus()
{
    // Until start-up has taken the template from the panel there is nothing
    // to fill in.
    if (StatusFormat.isEmpty())
        return;
    const std::string text = FormatStatusLine(StatusFormat.toStdString(), game_.pile(DiscardPile).count(),
                                              game_.pile(StockPile).count(), ElapsedTime, separators_.time);
    Panel1->setText(QString::fromStdString(text));
}

}  // namespace acesup
