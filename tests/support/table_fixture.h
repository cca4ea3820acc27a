// A table window on the fake desktop, in a fresh settings folder, game
// folder and working directory of its own.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/store/file_settings_store.h"
#include "program/table/table_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/recording_store.h"

namespace acesup {

class TableTest : public testing::Test {
protected:
    TableTest();
    ~TableTest() override;

    // Creates the table with these arguments; start-up runs at once.
    TableWindow& start(std::vector<std::string> args = {"1"});
    // Chooses a menu command as the player does.
    void choose(const char* actionName);
    // The pointer moved over a widget, as the desktop reports it.
    static void moveOver(QWidget* widget);
    // This position on the table, with `discards` further cards discarded
    // (see tests/support/positions.h), painted.
    void setPosition(std::string_view text, int discards = 0);
    // The store as a new copy of the program would find it.
    FileSettingsStore& store() { return *store_; }
    // Marks the store as seen, so that start-up is not a first run.
    void notFirstRun();
    // Changes the store as another copy of the program would.
    void changeStore(const SettingsStore::Change& change);
    uint32_t storedDword(const std::string& name, uint32_t fallback = 0xDEADBEEF);
    QString workPath(const QString& name) const { return work_.filePath(name); }
    // A file of the game's folder ($XDG_DATA_HOME/Halvek/AcesUp), which is
    // made for the test when missing.
    QString gamePath(const QString& name) const;

    QTemporaryDir config_;
    QTemporaryDir work_;
    QTemporaryDir data_;
    QString oldDir_;
    FakeDialogs dialogs;
    FakeShell shell;
    FakeSound sound;
    FakeClock clock;
    std::unique_ptr<FileSettingsStore> store_;
    // What the table did with the store; reads by the test itself bypass it.
    std::unique_ptr<RecordingStore> recorder_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<TableWindow> table;
};

}  // namespace acesup
