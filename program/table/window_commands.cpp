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

// The program's version, most significant part first: 1.0.0.1.
constexpr uint32_t ProgramVersion = 0x01000001;

void TAcesUpTable::About1Click()
{
    if (!AboutBox)
        return;
    AboutBox->ShowAbout(QStringLiteral("Aces Up"), QString(), QStringLiteral("/aces-up-solitaire/"),
                        (ProgramVersion >> 24) & 0xFF, uint8_t(ProgramVersion >> 16), uint8_t(ProgramVersion >> 8),
                        uint8_t(ProgramVersion), 0);
}

}  // namespace acesup
