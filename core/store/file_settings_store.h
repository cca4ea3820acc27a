// The settings key kept as a text file in the registry-export syntax.
//
// The file is always replaced whole (a new file, synced, renamed over the old
// one), so a reader sees one whole version or the other and never needs a
// lock. A change takes an exclusive lock on a companion lock file for its one
// read-modify-write, so that copies of the program ending games at once add
// up their statistics.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/store/settings_store.h"

namespace acesup {

struct LoadedFile;

// $XDG_CONFIG_HOME/Halvek/AcesUp.reg, with ~/.config when the variable is unset.
std::string defaultSettingsPath();

class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string path, int lockTimeoutMs = 5000);
    ~FileSettingsStore() override;

    std::shared_ptr<const SettingsKey> read() override;
    KeyAtStart readAtStart() override;
    Status update(const Change& change) override;

    // Told, when set, what happened to a file that could not be parsed:
    // "PATH line 3: WHY; kept as PATH.bad".
    std::function<void(const std::string& note)> tellKeptAside;

    const std::string& path() const { return path_; }
    // How often read() has read and parsed the file; it does so only when the
    // file has changed since.
    int fileReads() const { return fileReads_; }

    // What stat tells of a file, to see whether it has changed.
    struct Identity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modifiedNs = 0;
        int64_t changedNs = 0;
        bool operator==(const Identity&) const = default;
    };

private:
    class DocumentKey;
    enum class Purpose { Change, Create, KeepAside };
    std::shared_ptr<const DocumentKey> snapshot();
    Status commit(const Change& change, Purpose purpose, bool* created);
    void remember(const LoadedFile& file);

    std::string path_;
    int lockTimeoutMs_;
    int fileReads_ = 0;
    std::shared_ptr<const DocumentKey> cached_;
    Identity cachedIdentity_;
    bool cachedBad_ = false;
};

}  // namespace acesup
