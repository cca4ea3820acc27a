// The settings and statistics key: seven named values under one key of the
// current user. Readers take the key as it stands, without waiting for
// anyone; a change is one read-modify-write, and nothing stays open between
// uses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/result.h"

namespace acesup {

// Value types as the registry numbers them.
enum : uint32_t { REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

inline constexpr const char* SettingsKeyPath = "HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp";

// The values of the key as read at one moment. Changes made to it stay in
// memory; only SettingsStore::update writes them.
class SettingsKey {
public:
    virtual ~SettingsKey() = default;

    // Copies the value's data into data when it fits in size bytes and sets
    // size to the data's length; false (data untouched) when the value is
    // missing or longer than size.
    virtual bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) const = 0;
    virtual bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) = 0;
    virtual bool deleteValue(const std::string& name) = 0;
};

// The key as start-up reads it, and whether this read created it (the
// first-run test).
struct KeyAtStart {
    std::shared_ptr<const SettingsKey> key;
    bool created = false;
};

class SettingsStore {
public:
    using Change = std::function<void(SettingsKey& key)>;

    virtual ~SettingsStore() = default;

    // The key as it stands now; never waits for another copy's writer. A
    // missing key is created (empty); a file that cannot be read counts as an
    // empty key. Never null.
    virtual std::shared_ptr<const SettingsKey> read() = 0;
    // The same, at start-up, and whether this call created the key; a file
    // that cannot be parsed is kept aside.
    virtual KeyAtStart readAtStart() = 0;
    // Locks the key for one read-modify-write: reads it afresh, lets change
    // read and change values, writes the values that changed and unlocks.
    // change runs exactly once, also when the key cannot be written (on the
    // values as they read), so that what it works out stands either way.
    // The error's what is said to the player; where names the file.
    virtual Status update(const Change& change) = 0;
};

// The read rules every caller follows. A null key reads nothing: the
// defaults stand.

// Reads up to 4 bytes over the variable, which holds the default.
void readDword(const SettingsKey* key, const std::string& name, uint32_t& value);
// The deck library path: at most DeckDllBufferSize - 1 characters, ended
// within its buffer; a longer value reads as no path.
std::string readDeckDll(const SettingsKey* key);
void writeDword(SettingsKey& key, const std::string& name, uint32_t value);
// REG_SZ: the characters and a terminating zero byte.
void writeString(SettingsKey& key, const std::string& name, const std::string& value);
void deleteValue(SettingsKey& key, const std::string& name);

// A Linux path runs to 4095 bytes and its zero.
constexpr uint32_t DeckDllBufferSize = 4096;
constexpr uint32_t RandomCardBack = 255;

}  // namespace acesup
