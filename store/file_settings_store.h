// The settings key kept as a text file. Opening takes an exclusive lock on a
// companion lock file until the last open handle of this process closes, so
// that copies of the program ending games at once add up their statistics.
#pragma once

#include <string>
#include <vector>

#include "store/reg_file.h"
#include "store/settings_store.h"

namespace acesup {

// $XDG_CONFIG_HOME/Halvek/AcesUp.reg, with ~/.config when the variable is unset.
std::string defaultSettingsPath();

class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string path, int lockTimeoutMs = 5000);
    ~FileSettingsStore() override;

    std::unique_ptr<SettingsKey> open(bool* created = nullptr) override;

    const std::string& path() const { return path_; }

private:
    class Key;
    bool acquire(bool* created);
    void release();
    bool lock();
    void unlock();
    bool load(bool* created);
    bool save();

    std::string path_;
    int lockTimeoutMs_;
    int lockFd_ = -1;
    int openCount_ = 0;
    bool dirty_ = false;
    std::vector<RegValue> values_;
};

}  // namespace acesup
