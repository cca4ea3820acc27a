// Menu commands that open the other two windows.
#include "cards/change_deck_wnd.h"
#include "help/about_box.h"
#include "table/acesup_table.h"

namespace acesup {

// Modeless, and left where it is when already shown.
void TAcesUpTable::ChangeCardDeck1Click()
{
    if (ChangeDeckWnd)
        ChangeDeckWnd->show();
}

void TAcesUpTable::About1Click()
{
    if (AboutBox)
        AboutBox->show();
}

}  // namespace acesup
