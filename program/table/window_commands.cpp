// Menu commands that open the other two windows.
#include "program/dialogs/about_box.h"
#include "program/dialogs/change_deck_dialog.h"
#include "program/table/table_window.h"

namespace acesup {

// Modeless, and left where it is when already shown.
void TableWindow::onChangeCardDeck()
{
    if (changeDeckDialog_)
        changeDeckDialog_->show();
}

void TableWindow::onAbout()
{
    if (!aboutBox_)
        return;
    aboutBox_->ShowAbout(QStringLiteral("Aces Up"), QString(), QStringLiteral("/aces-up-solitaire/"),
                         ProgramVersion{1, 0, 0, 1});
}

}  // namespace acesup
