// A settings key held in memory, for core tests: it writes down each write.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/store/settings_store.h"
#include "tests/support/little_endian.h"

namespace acesup {

// A write as the test logs show it: "write Name=value" for a DWORD, "write
// Name" for other data.
inline std::string describeWrite(const std::string& name, uint32_t type, const std::vector<uint8_t>& data)
{
    std::string entry = "write " + name;
    if (type == REG_DWORD && data.size() == 4)
        entry += "=" + std::to_string(bytes::get32(data, 0));
    return entry;
}

class MemoryKey : public SettingsKey {
public:
    std::map<std::string, std::vector<uint8_t>> values;
    // Each write, as describeWrite tells it.
    std::vector<std::string> writes;

    bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) const override
    {
        const auto it = values.find(name);
        if (it == values.end() || it->second.size() > size)
            return false;
        std::copy(it->second.begin(), it->second.end(), data);
        size = uint32_t(it->second.size());
        return true;
    }
    bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) override
    {
        writes.push_back(describeWrite(name, type, data));
        values[name] = data;
        return true;
    }
    bool deleteValue(const std::string& name) override { return values.erase(name) > 0; }
};

}  // namespace acesup
