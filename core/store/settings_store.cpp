/*
 * Converts between C++ values and the raw bytes a settings key stores: numbers as four
 * little-endian bytes, strings with a terminating zero. Readers accept a null key and fall back to
 * the default or an empty path; writers need a real key and change only that key object.
 */
#include "core/store/settings_store.h"

#include <array>
#include <cstring>

namespace acesup {

void readDword(const SettingsKey* key, const std::string& name, uint32_t& value)
{
    if (!key)
        return;
    std::array<uint8_t, 4> bytes;
    // The bytes start as the default, since shorter stored data overwrites only the low ones: a
    // default of 256 and one stored byte 5 give 261.
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
    uint32_t size = 4;
    if (!key->queryValue(name, bytes.data(), size))
        return;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
            uint32_t(bytes[3]) << 24;
}

std::string readDeckDll(const SettingsKey* key)
{
    std::array<uint8_t, DeckDllBufferSize> buffer{};
    uint32_t size = DeckDllBufferSize;
    if (!key || !key->queryValue("DeckDLL", buffer.data(), size))
        return {};
    buffer[DeckDllBufferSize - 1] = 0;  // stored data need not end with a zero
    const auto* text = reinterpret_cast<const char*>(buffer.data());
    // The text ends at the first zero, so bytes stored after it are ignored.
    return std::string(text, strnlen(text, DeckDllBufferSize));
}

void writeDword(SettingsKey& key, const std::string& name, uint32_t value)
{
    key.setValue(name, REG_DWORD, {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

void writeString(SettingsKey& key, const std::string& name, const std::string& value)
{
    std::vector<uint8_t> data(value.begin(), value.end());
    data.push_back(0);
    key.setValue(name, REG_SZ, data);
}

void deleteValue(SettingsKey& key, const std::string& name)
{
    key.deleteValue(name);
}

}  // namespace acesup
