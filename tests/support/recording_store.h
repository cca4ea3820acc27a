// A settings store that passes everything on and writes down what was done:
// "open", "read Name", "write Name=value", "delete Name", "close".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/settings_store.h"

namespace acesup {

class RecordingStore : public SettingsStore {
public:
    explicit RecordingStore(SettingsStore& inner) : inner_(inner) {}

    std::vector<std::string> log;

    std::unique_ptr<SettingsKey> open(bool* created = nullptr) override
    {
        auto key = inner_.open(created);
        log.push_back("open");
        if (!key)
            return nullptr;
        return std::make_unique<Key>(std::move(key), log);
    }

    // The entries since the last clear that are writes, in order.
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.rfind("write ", 0) == 0)
                out.push_back(entry);
        return out;
    }

private:
    class Key : public SettingsKey {
    public:
        Key(std::unique_ptr<SettingsKey> inner, std::vector<std::string>& log) : inner_(std::move(inner)), log_(log)
        {
        }
        ~Key() override
        {
            inner_.reset();
            log_.push_back("close");
        }
        bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) override
        {
            log_.push_back("read " + name);
            return inner_->queryValue(name, data, size);
        }
        bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) override
        {
            std::string entry = "write " + name;
            if (type == REG_DWORD && data.size() == 4) {
                const uint32_t value = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                       uint32_t(data[3]) << 24;
                entry += "=" + std::to_string(value);
            }
            log_.push_back(entry);
            return inner_->setValue(name, type, data);
        }
        bool deleteValue(const std::string& name) override
        {
            log_.push_back("delete " + name);
            return inner_->deleteValue(name);
        }

    private:
        std::unique_ptr<SettingsKey> inner_;
        std::vector<std::string>& log_;
    };

    SettingsStore& inner_;
};

}  // namespace acesup
