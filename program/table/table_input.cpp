// The player's presses, keys and pointer on the table, turned into moves.
#include "core/game/game_end.h"
#include "core/store/settings_store.h"
#include "program/table/hint_cursor.h"
#include "program/table/pile_box.h"
#include "program/table/table_geometry.h"
#include "program/table/table_window.h"

namespace acesup {

void TableWindow::play(Move move)
{
    const Piles before = round_.piles();
    Outcome outcome = round_.play(move);
    positionChanged(before);
    carryOut(std::move(outcome));
    // The end of the game, after its question, ends undo.
    updateUndoItems();
}

// A press on a tableau pile. With Ctrl it shows the card under the press and
// does nothing else, whichever button; otherwise the left button discards,
// the right one moves to an empty pile, and any other asks for no move (all
// that follows a press runs for it all the same).
void TableWindow::onPilePressed(PileBox* box, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int y)
{
    if (modifiers & Qt::ControlModifier) {
        if (const std::optional<TCard> card = round_.cardAtStrip(box->pile, geometry::stripIndexAt(y)))
            AskUser(QString::fromStdString(revealText(*card)), QStringLiteral("Aces Up"), InformationMessage);
        return;
    }
    if (button == Qt::LeftButton)
        play(Move::discard(box->pile));
    else if (button == Qt::RightButton)
        play(Move::moveToEmptyPile(box->pile));
    else
        play(Move::pressOnly(box->pile));
}

void TableWindow::onStockClicked()
{
    play(Move::deal());
}

// The hint cursor: the setting as the store has it now, so a change made in
// another copy shows at the next move (the store reads the file again only
// when it has changed).
void TableWindow::onPileHovered(PileBox* box)
{
    uint32_t noHints = 0;
    readDword(platform_.store.read().get(), "NoHints", noHints);
    if (noHints == 1)
        return;
    if (round_.canDiscard(box->pile))
        box->setCursor(hintCursor(box->devicePixelRatio()));
    else
        box->unsetCursor();
}

void TableWindow::enablePiles(bool enabled)
{
    for (PileBox* box : pileBoxes_)
        box->setEnabled(enabled);
}

// The item is a checkable action: choosing it has already flipped its tick
// by the time this runs, so the handler only stores the new state. (Flipping
// it here again would undo the player's choice.)
void TableWindow::onNoHintsToggled()
{
    const uint32_t noHints = noHintsItem_->isChecked() ? 1 : 0;
    updateSettings([noHints](SettingsKey& key) { writeDword(key, "NoHints", noHints); });
}

}  // namespace acesup
