// Menu commands that open the other two windows.
#include "program/dialogs/change_deck_dialog.h"
#include "program/dialogs/about_box.h"
#include "program/table/table_window.h"

namespace acesup {

// Modeless, and left where it is when already shown.
void TAcesUpTable::ChangeCardDeck1Click()
{
    if (ChangeDeckWnd)
        ChangeDeckWnd->show();
}

void TAcesUpTable::About1Click()
{
    if (!AboutBox)
        return;
    AboutBox->ShowAbout(QStringLiteral("Aces Up"), QString(), QStringLiteral("/aces-up-solitaire/"),
                        ProgramVersion{1, 0, 0, 1});
}

}  // namespace acesup
