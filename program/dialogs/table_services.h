// What the Change Deck dialog needs of the table, and no more: the store,
// the card images, the saved game and the relaunch, a repaint, the error box.
#pragma once

#include <QWidget>
#include <functional>

#include "core/store/settings_store.h"
#include "program/platform/platform.h"

namespace acesup {

struct CardImageSet;

class TableServices {
public:
    virtual Platform& platform() = 0;
    // The pictures the table draws: the deck in use and the back.
    virtual CardImageSet& cardImages() = 0;
    // One change to the stored settings. False when it could not be written;
    // the player is told the first time, in a box owned by owner.
    virtual bool updateSettings(const SettingsStore::Change& change, QWidget* owner) = 0;
    // False, after telling the player, when the game could not be saved.
    virtual bool saveGame() = 0;
    // A new copy that resumes the saved game at the table's place, and this
    // one ends; the game goes on when the new copy could not be started.
    virtual void relaunchResumingSavedGame() = 0;
    virtual void repaintTable() = 0;
    // Runs a handler; an error it raises is reported in the error box.
    virtual void guarded(const std::function<void()>& handler) = 0;

protected:
    ~TableServices() = default;
};

}  // namespace acesup
