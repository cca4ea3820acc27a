// A settings store that passes everything on and writes down what was done:
// "open" at each read or update, "read Name", "write Name=value",
// "delete Name", and "close" when the update ends or the values read are let
// go.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/store/settings_store.h"
#include "tests/support/memory_key.h"

namespace acesup {

// Wraps another store and keeps one log for everything done through it. Reads hand out a ReadKey
// around the inner key, an update lends its change a WriteKey, and both add their entry before
// passing the call on. The keys refer to the log inside this object, so it must outlive every key
// handed out, and the wrapped store must outlive its use here.
class RecordingStore : public SettingsStore {
public:
    explicit RecordingStore(SettingsStore& inner) : inner_(inner) {}

    std::vector<std::string> log;

    std::shared_ptr<const SettingsKey> read() override
    {
        log.push_back("open");
        return std::make_shared<const ReadKey>(inner_.read(), log);
    }

    KeyAtStart readAtStart() override
    {
        log.push_back("open");
        KeyAtStart start = inner_.readAtStart();
        return {std::make_shared<const ReadKey>(std::move(start.key), log), start.created};
    }

    Status update(const Change& change) override
    {
        log.push_back("open");
        // The recording key lives only while the change runs, so a change must not keep a pointer
        // to it.
        const Status result = inner_.update([&](SettingsKey& key) {
            WriteKey recorded(key, log);
            change(recorded);
        });
        // Logged for a failed update too; if the inner store never runs the change, the log shows
        // open and close with nothing between.
        log.push_back("close");
        return result;
    }

    // The entries since the last clear that are writes, in order.
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        // Searching back from position 0 can match only at the start, so "read write x" is left
        // out.
        for (const std::string& entry : log)
            if (entry.rfind("write ", 0) == 0)
                out.push_back(entry);
        return out;
    }

private:
    class ReadKey : public SettingsKey {
    public:
        ReadKey(std::shared_ptr<const SettingsKey> inner, std::vector<std::string>& log)
            : inner_(std::move(inner)), log_(log)
        {
        }
        // Runs when the last shared owner lets go, so copies of the pointer still give one close.
        ~ReadKey() override { log_.push_back("close"); }
        bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) const override
        {
            log_.push_back("read " + name);
            return inner_->queryValue(name, data, size);
        }
        // A key from a read refuses changes itself: nothing is logged and the inner key is not
        // asked.
        bool setValue(const std::string&, uint32_t, const std::vector<uint8_t>&) override { return false; }
        bool deleteValue(const std::string&) override { return false; }

    private:
        std::shared_ptr<const SettingsKey> inner_;
        std::vector<std::string>& log_;
    };

    class WriteKey : public SettingsKey {
    public:
        WriteKey(SettingsKey& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}
        bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) const override
        {
            log_.push_back("read " + name);
            return inner_.queryValue(name, data, size);
        }
        bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) override
        {
            // Logged before the inner key answers, so a refused write shows as well.
            log_.push_back(describeWrite(name, type, data));
            return inner_.setValue(name, type, data);
        }
        bool deleteValue(const std::string& name) override
        {
            log_.push_back("delete " + name);
            return inner_.deleteValue(name);
        }

    private:
        SettingsKey& inner_;
        std::vector<std::string>& log_;
    };

    SettingsStore& inner_;
};

}  // namespace acesup
