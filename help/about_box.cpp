/*
 * Sets up the About dialog as a child of the table, with its object name and title.
 */
#include "help/about_box.h"

#include "table/acesup_table.h"

namespace acesup {

TAboutBox::TAboutBox(TAcesUpTable& table) : QDialog(&table), table_(table)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    FormCreate();
}

void TAboutBox::FormCreate() {}

}  // namespace acesup
