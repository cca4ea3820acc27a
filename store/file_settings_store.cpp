/*
 * Holds the settings values in memory while a key is open and exchanges them with a text file at
 * both ends of that span. The first open takes the lock and loads the file; further handles share
 * values_ and only raise openCount_. Changes set dirty_, and closing the last key writes them out
 * before the lock is given up.
 */
#include "store/file_settings_store.h"

#include "store/ascii_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace acesup {

namespace fs = std::filesystem;

// XDG_CONFIG_HOME counts only as an absolute path: with the value conf and HOME=/home/me the base
// is /home/me/.config. With neither usable, the base is relative to the working directory.
std::string defaultSettingsPath()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".config";
    return base + "/Halvek/AcesUp.reg";
}

// One open handle, standing for one count in openCount_. It refers to the store without owning it,
// so it must be destroyed before the store.
class FileSettingsStore::Key : public SettingsKey {
public:
    explicit Key(FileSettingsStore& store) : store_(store) {}
    ~Key() override { store_.release(); }

    bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) override
    {
        for (const RegValue& v : store_.values_) {
            if (!sameNameIgnoringCase(v.name, name))
                continue;
            if (v.data.size() > size)
                return false;
            std::copy(v.data.begin(), v.data.end(), data);
            size = uint32_t(v.data.size());
            return true;
        }
        return false;
    }

    bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) override
    {
        store_.dirty_ = true;
        for (RegValue& v : store_.values_) {
            if (sameNameIgnoringCase(v.name, name)) {
                // The stored spelling of the name stays; only type and data are replaced.
                v.type = type;
                v.data = data;
                return true;
            }
        }
        store_.values_.push_back({name, type, data});
        return true;
    }

    bool deleteValue(const std::string& name) override
    {
        auto& values = store_.values_;
        const auto it = std::find_if(values.begin(), values.end(),
                                     [&](const RegValue& v) { return sameNameIgnoringCase(v.name, name); });
        if (it == values.end())
            return false;
        values.erase(it);
        store_.dirty_ = true;
        return true;
    }

private:
    FileSettingsStore& store_;
};

FileSettingsStore::FileSettingsStore(std::string path, int lockTimeoutMs)
    : path_(std::move(path)), lockTimeoutMs_(lockTimeoutMs)
{
}

FileSettingsStore::~FileSettingsStore()
{
    unlock();
}

std::unique_ptr<SettingsKey> FileSettingsStore::open(bool* created)
{
    if (created)
        *created = false;
    if (!acquire(created))
        return nullptr;
    return std::make_unique<Key>(*this);
}

// Handles opened while another is open share the first one's lock and data.
bool FileSettingsStore::acquire(bool* created)
{
    if (openCount_ > 0) {
        ++openCount_;
        return true;
    }
    // Locking comes before loading, so that reading, changing and writing back are one step to
    // other copies. The count is set only once both succeed; a failed open leaves it at zero and
    // the next one starts afresh.
    if (!lock())
        return false;
    if (!load(created)) {
        unlock();
        return false;
    }
    openCount_ = 1;
    dirty_ = false;
    return true;
}

void FileSettingsStore::release()
{
    if (openCount_ == 0 || --openCount_ > 0)
        return;
    // Written while the lock is still held; otherwise another copy could load the old values and
    // later write them over these.
    if (dirty_)
        save();
    dirty_ = false;
    unlock();
}

bool FileSettingsStore::lock()
{
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // save() replaces the settings file by a rename, and a lock on the replaced file would not
    // hold back a copy that opens the new one. The companion file stays in place.
    const std::string lockPath = path_ + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockTimeoutMs_);
    // Polled without blocking so that the wait can end: a held lock or an interrupted call is
    // tried again every 2 ms until the deadline, other errors give up at once. Even a zero timeout
    // makes one attempt.
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(lockFd_);
            lockFd_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void FileSettingsStore::unlock()
{
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

// Reads the key. A missing file is created: that is the first run. A file
// that does not parse counts as an empty key and is kept aside, never lost.
bool FileSettingsStore::load(bool* created)
{
    values_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (fs::exists(path_, ec) || ec)
            return false;  // there but unreadable: leave it alone
        if (!save())
            return false;
        if (created)
            *created = true;
        return true;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    RegParseError error;
    if (auto values = parseRegFile(text.str(), &error)) {
        values_ = std::move(*values);
        return true;
    }
    std::fprintf(stderr, "acesup: %s line %d: %s; kept as %s.bad\n", path_.c_str(), error.line,
                 error.what.c_str(), path_.c_str());
    std::error_code ec;
    fs::rename(path_, path_ + ".bad", ec);
    // If the text could not be moved aside, save() would overwrite it. After a successful move
    // created stays false: this is not a first run.
    if (ec)
        return false;
    return save();
}

bool FileSettingsStore::save()
{
    // Written beside the target and renamed over it, so a failed write leaves the old file as it
    // was. One fixed name is enough because save() runs only under the lock.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << writeRegFile(values_);
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace acesup
