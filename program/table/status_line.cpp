// The play clock, and the status line it writes once a second and the
// table writes after every change.
#include <QLabel>

#include "core/game/elapsed_time.h"
#include "program/table/table_window.h"

namespace acesup {

void TableWindow::onClockTick()
{
    round_.tick();
    showStatus();
}

void TableWindow::showStatus()
{
    // Until start-up has taken the template from the panel there is nothing
    // to fill in.
    if (statusFormat_.isEmpty())
        return;
    const std::string text = FormatStatusLine(statusFormat_.toStdString(), round_.pile(DiscardPile).count(),
                                              round_.pile(StockPile).count(), round_.elapsed(), separators_.time);
    statusLine_->setText(QString::fromStdString(text));
}

}  // namespace acesup
