// Every change the table makes to the store goes through here.
#include "core/store/settings_store.h"
#include "program/table/table_window.h"

namespace acesup {

// The store is locked only inside update(); the message comes after, so no
// lock is held while the player reads it. Once per process is enough: the
// next write would most likely fail the same way.
bool TableWindow::updateSettings(const SettingsStore::Change& change, QWidget* owner)
{
    const Status result = platform_.store.update(change);
    if (!result && !settingsFailureShown_) {
        settingsFailureShown_ = true;
        platform_.dialogs.messageBox(owner ? owner : this,
                                     QStringLiteral("Couldn't save your statistics and settings: %1")
                                         .arg(QString::fromStdString(result.error().what)),
                                     QStringLiteral("Aces Up"), ErrorMessage);
    }
    return result.ok();
}

}  // namespace acesup
