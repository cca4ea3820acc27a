/*
 * Builds the dialog as a child of the table, so Qt destroys it along with the table.
 */
#include "cards/change_deck_wnd.h"

#include "table/acesup_table.h"

namespace acesup {

TChangeDeckWnd::TChangeDeckWnd(TAcesUpTable& table) : QDialog(&table), table_(table)
{
    setObjectName(QStringLiteral("ChangeDeckWnd"));
    setWindowTitle(QStringLiteral("Change Deck"));
    FormCreate();
}

void TChangeDeckWnd::FormCreate() {}

}  // namespace acesup
