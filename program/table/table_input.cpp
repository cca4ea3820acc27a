// The player's presses, moves and keys on the table.
#include <QLabel>

#include "core/game/game_end.h"
#include "core/game/moves.h"
#include "core/store/settings_store.h"
#include "program/table/table_window.h"
#include "program/table/hint_cursor.h"
#include "program/table/pile_box.h"
#include "program/table/table_geometry.h"

namespace acesup {

bool TAcesUpTable::UpdateMovesAvailable()
{
    const bool available = MovesAvailable(game_.piles);
    Label1->setVisible(available);
    return available;
}

void TAcesUpTable::enablePiles(bool enabled)
{
    for (int p = PileA; p <= PileD; ++p)
        tableauBox(p)->setEnabled(enabled);
}

// A press on a tableau pile: a reveal with Ctrl, otherwise a move (left:
// discard, right: to an empty pile) and the same sequence after every press.
void TAcesUpTable::PaintBox1MouseDown(PileBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int,
                                      int y)
{
    const CardList& pile = game_.pile(sender->Tag);
    if (pile.empty())
        return;
    if (shift & Qt::ControlModifier) {
        const int i = geometry::stripIndexAt(y);
        const TCard card = i < pile.count() ? pile.at(i) : pile.top();
        AskUser(QString::fromStdString(revealText(card)), QStringLiteral("Aces Up"), InformationMessage);
        return;
    }
    UpdateMovesAvailable();
    if (!PaintBox1->isEnabled())
        return;
    if (button == Qt::LeftButton)
        DiscardFromPile(game_.piles, sender->Tag);
    else if (button == Qt::RightButton)
        MoveToEmptyPile(game_.piles, sender->Tag);
    PaintBox1MouseMove(sender);
    FormPaint();
    const bool lost = CheckGameOver();
    if (processEnded_)
        return;
    const bool won = game_.pile(DiscardPile).count() == FullScore;
    enablePiles(!lost && !won);
    if (won)
        winSequence();
}

// The hint cursor: the setting as the store has it now, so a change made in
// another copy shows at the next move (the store reads the file again only
// when it has changed).
void TAcesUpTable::PaintBox1MouseMove(PileBox* sender)
{
    uint32_t noHints = 0;
    readDword(platform_.store.read().get(), "NoHints", noHints);
    if (noHints == 1)
        return;
    if (CanDiscardFromPile(game_.piles, sender->Tag))
        sender->setCursor(hintCursor(sender->devicePixelRatio()));
    else
        sender->unsetCursor();
}

void TAcesUpTable::PaintBox5Click()
{
    if (game_.pile(StockPile).empty())
        return;
    DealFromStock(game_.piles);
    FormPaint();
    if (acesBlockPrompt())
        return;  // given up
    CheckGameOver();
}

// Letters stand for presses: lower case discards, upper case moves to an
// empty pile; space deals. A key never reveals a card.
void TAcesUpTable::FormKeyPress(char key)
{
    if (key >= 'a' && key <= 'd')
        PaintBox1MouseDown(tableauBox(key - 'a'), Qt::LeftButton, {}, 0, 0);
    else if (key >= 'A' && key <= 'D')
        PaintBox1MouseDown(tableauBox(key - 'A'), Qt::RightButton, {}, 0, 0);
    else if (key == ' ')
        PaintBox5Click();
}

// The item is a checkable action: choosing it has already flipped its tick
// by the time this runs, so the handler only stores the new state. (Flipping
// it here again would undo the player's choice.)
void TAcesUpTable::NoHints1Click()
{
    const uint32_t noHints = NoHints1->isChecked() ? 1 : 0;
    updateSettings([noHints](SettingsKey& key) { writeDword(key, "NoHints", noHints); });
}

}  // namespace acesup
