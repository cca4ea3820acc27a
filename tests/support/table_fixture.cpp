/*
 * Builds the surroundings in order of dependence: folders, store, recorder, platform, and the
 * window only when a test calls start. Settings that start-up should see must be stored before
 * that, while choose and setPosition need the window to exist.
 */
#include "tests/support/table_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include "tests/support/positions.h"

namespace acesup {

TableTest::TableTest()
{
    // The environment is set before defaultSettingsPath is called, so that the store lands in the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
    store_ = std::make_unique<FileSettingsStore>(defaultSettingsPath());
    recorder_ = std::make_unique<RecordingStore>(*store_);
    platform_ = std::make_unique<Platform>(Platform{dialogs, shell, sound, clock, *recorder_});
}

TableTest::~TableTest()
{
    // The window goes first, while its platform and working directory are still in place.
    table.reset();
    QDir::setCurrent(oldDir_);
}

TableWindow& TableTest::start(std::vector<std::string> args)
{
    // On a second start the new window is built before the old one is destroyed, and references
    // from the earlier start are then no longer valid.
    table = std::make_unique<TableWindow>(*platform_, std::move(args));
    return *table;
}

QString TableTest::gamePath(const QString& name) const
{
    QDir folder(data_.filePath(QStringLiteral("Halvek/AcesUp")));
    // Makes the folder itself with any missing parents; an existing one is left as it is.
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

void TableTest::choose(const char* actionName)
{
    QAction* action = table->findChild<QAction*>(QString::fromLatin1(actionName));
    ASSERT_TRUE(action) << actionName;
    action->trigger();
}

void TableTest::moveOver(QWidget* widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void TableTest::setPosition(std::string_view text, int discards)
{
    table->round().setPiles(withDiscards(text, discards));
    table->repaintTable();
}

void TableTest::notFirstRun()
{
    store_->read();
}

void TableTest::changeStore(const SettingsStore::Change& change)
{
    ASSERT_TRUE(store_->update(change).ok());
}

uint32_t TableTest::storedDword(const std::string& name, uint32_t fallback)
{
    uint32_t value = fallback;
    readDword(store_->read().get(), name, value);
    return value;
}

}  // namespace acesup
