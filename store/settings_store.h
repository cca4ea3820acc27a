// The settings and statistics key: seven named values under one key of the
// current user, opened for each use and closed again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace acesup {

// Value types as the registry numbers them.
enum : uint32_t { REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

inline constexpr const char* SettingsKeyPath = "HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp";

// An open key. Destroying it closes it.
class SettingsKey {
public:
    virtual ~SettingsKey() = default;

    // Copies the value's data into data when it fits in size bytes and sets
    // size to the data's length; false (data untouched) when the value is
    // missing or longer than size.
    virtual bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) = 0;
    virtual bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) = 0;
    virtual bool deleteValue(const std::string& name) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Opens the key, creating it when absent; created tells whether this call
    // created it (the first-run test). Null when the key cannot be opened.
    virtual std::unique_ptr<SettingsKey> open(bool* created = nullptr) = 0;
};

// The read rules every caller follows. A null key reads nothing and writes
// nothing: the defaults stand.

// Reads up to 4 bytes over the variable, which holds the default.
void readDword(SettingsKey* key, const std::string& name, uint32_t& value);
// The deck library path: at most 260 characters, ended within its buffer.
std::string readDeckDll(SettingsKey* key);
void writeDword(SettingsKey* key, const std::string& name, uint32_t value);
// REG_SZ: the characters and a terminating zero byte.
void writeString(SettingsKey* key, const std::string& name, const std::string& value);
void deleteValue(SettingsKey* key, const std::string& name);

constexpr uint32_t DeckDllBufferSize = 261;
constexpr uint32_t RandomCardBack = 255;

}  // namespace acesup
