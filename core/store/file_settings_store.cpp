#include "core/store/file_settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "core/store/game_folder.h"
#include "core/store/reg_file.h"

namespace acesup {

namespace fs = std::filesystem;

std::string defaultSettingsPath()
{
    return xdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/Halvek/AcesUp.reg";
}

namespace {

// A settings file is a few hundred bytes; an export of a whole branch of a
// registry may be large, but not this large.
constexpr off_t LargestFile = off_t(16) << 20;
constexpr int MostLinksFollowed = 40;
constexpr int MostFilesKeptAside = 999;

using Identity = FileSettingsStore::Identity;

Identity identityOf(const struct stat& st)
{
    auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

Identity identityOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? identityOf(st) : Identity();
}

std::string errorText(int error)
{
    return std::strerror(error);
}

// The system's reason, and the file it concerns.
Error failure(int error, const std::string& path)
{
    return Error{errorText(error), path};
}

std::string folderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The file a path names once symbolic links are followed, so that a change
// replaces the link's target and the link stays. A link to a missing file
// names where that file is to be.
std::string followLinks(std::string path)
{
    for (int i = 0; i < MostLinksFollowed; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return path;
        path = target.is_absolute() ? target.string() : (fs::path(folderOf(path)) / target).string();
    }
    return path;
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(size_t(n));
    }
    return true;
}

// Makes a rename in the folder last through a power cut.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Replaces target whole: a synced temporary file renamed over it, with the
// mode given (0: a new file, as the umask has it). On failure target is
// untouched.
Status replaceWhole(const std::string& target, std::string_view bytes, mode_t mode)
{
    const std::string temp = target + ".tmp";
    ::unlink(temp.c_str());  // left by a copy that ended mid-write; we hold the lock
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure(errno, temp);
    bool ok = (mode == 0 || ::fchmod(fd, mode) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(error, target);
    }
    syncFolder(folderOf(target));
    return {};
}

// A file that cannot be parsed goes aside, never over one kept before:
// AcesUp.reg.bad, then AcesUp.reg.bad.2, AcesUp.reg.bad.3 and so on. Gives
// the name it went to.
Result<std::string> keepAside(const std::string& target)
{
    for (int n = 1; n <= MostFilesKeptAside; ++n) {
        const std::string bad = target + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
        int done = ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE);
        if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // No such rename on this file system; we hold the lock, so look first.
            struct stat st;
            if (::lstat(bad.c_str(), &st) == 0)
                errno = EEXIST;
            else
                done = ::rename(target.c_str(), bad.c_str());
        }
        if (done == 0)
            return bad;
        if (errno != EEXIST)
            return failure(errno, target);
    }
    return Error{"too many damaged settings files kept beside " + target, target};
}

// The exclusive lock on the companion lock file, held while it lives.
class LockFile {
public:
    LockFile() = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile()
    {
        if (fd_ >= 0)
            ::close(fd_);  // drops the lock
    }

    // Waits up to timeoutMs for the lock (0: does not wait).
    Status take(const std::string& path, int timeoutMs)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            const int error = errno;
            if (error == EACCES || error == EROFS)
                fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // reading is enough to lock
            if (fd_ < 0)
                return failure(error, path);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return failure(errno, path);
            if (std::chrono::steady_clock::now() >= deadline)
                return Error{"another copy of the game kept the settings file locked", path};
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {};
    }

private:
    int fd_ = -1;
};

}  // namespace

// The values of one version of the file. Changes edit the document in memory.
class FileSettingsStore::DocumentKey : public SettingsKey {
public:
    explicit DocumentKey(RegDocument document) : document_(std::move(document)) {}

    bool queryValue(const std::string& name, uint8_t* data, uint32_t& size) const override
    {
        const RegValue* v = document_.find(name);
        if (!v || v->data.size() > size)
            return false;
        std::copy(v->data.begin(), v->data.end(), data);
        size = uint32_t(v->data.size());
        return true;
    }

    bool setValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) override
    {
        changed_ = document_.set({name, type, data}) || changed_;
        return true;
    }

    bool deleteValue(const std::string& name) override
    {
        const bool removed = document_.remove(name);
        changed_ = changed_ || removed;
        return removed;
    }

    const RegDocument& document() const { return document_; }
    bool changed() const { return changed_; }

private:
    RegDocument document_;
    bool changed_ = false;
};

struct LoadedFile {
    enum class State { Missing, Parsed, Bad, Unreadable } state = State::Missing;
    std::optional<RegDocument> document;  // when parsed
    Identity identity;
    mode_t mode = 0;
    std::string problem;  // why it is bad or unreadable
};

namespace {

// Reads up to one byte more than limit, so that a longer file shows.
bool readAtMost(int fd, size_t limit, std::string& bytes)
{
    char buffer[8192];
    while (bytes.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    return true;
}

// Reads the file as it is now. Opened without blocking, so that a FIFO put in
// its place cannot hang the program.
LoadedFile load(const std::string& path)
{
    LoadedFile file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        file.state = errno == ENOENT ? LoadedFile::State::Missing : LoadedFile::State::Unreadable;
        file.problem = errorText(errno);
        file.identity = identityOf(path);
        return file;
    }
    struct stat st;
    std::string bytes;
    file.state = LoadedFile::State::Unreadable;
    if (::fstat(fd, &st) != 0) {
        file.problem = errorText(errno);
        ::close(fd);
        return file;
    }
    file.identity = identityOf(st);
    file.mode = st.st_mode & 07777;
    if (!S_ISREG(st.st_mode)) {
        file.problem = path + " is not a regular file";
    } else if (!readAtMost(fd, size_t(LargestFile), bytes)) {
        file.problem = errorText(errno);
    } else if (bytes.size() > size_t(LargestFile)) {
        file.problem = path + " is larger than 16 MiB";
    } else {
        file.state = LoadedFile::State::Parsed;
    }
    ::close(fd);
    if (file.state != LoadedFile::State::Parsed)
        return file;
    auto document = RegDocument::parse(bytes);
    if (document) {
        file.document = std::move(*document);
    } else {
        file.state = LoadedFile::State::Bad;
        file.problem = document.error().message();
    }
    return file;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path, int lockTimeoutMs)
    : path_(std::move(path)), lockTimeoutMs_(lockTimeoutMs)
{
}

FileSettingsStore::~FileSettingsStore() = default;

std::shared_ptr<const SettingsKey> FileSettingsStore::read()
{
    return snapshot();
}

// The cached values stand as long as stat says the file is the one they were
// read from: the hint cursor asks at every mouse move.
std::shared_ptr<const FileSettingsStore::DocumentKey> FileSettingsStore::snapshot()
{
    const Identity now = identityOf(path_);
    if (cached_ && now == cachedIdentity_)
        return cached_;
    // Every reading creates a missing key, but only once per disappearance.
    if (!now.exists && (!cached_ || cachedIdentity_.exists))
        (void)commit(nullptr, Purpose::Create, nullptr);
    remember(load(path_));
    ++fileReads_;
    return cached_;
}

KeyAtStart FileSettingsStore::readAtStart()
{
    bool created = false;
    if (!identityOf(path_).exists)
        (void)commit(nullptr, Purpose::Create, &created);
    auto key = snapshot();
    if (cachedBad_) {
        (void)commit(nullptr, Purpose::KeepAside, nullptr);
        key = snapshot();
    }
    return {std::move(key), created};
}

Status FileSettingsStore::update(const Change& change)
{
    return commit(change, Purpose::Change, nullptr);
}

void FileSettingsStore::remember(const LoadedFile& file)
{
    const bool parsed = file.state == LoadedFile::State::Parsed;
    cached_ = std::make_shared<const DocumentKey>(parsed ? *file.document : RegDocument());
    cachedIdentity_ = file.identity;
    cachedBad_ = file.state == LoadedFile::State::Bad;
}

// One read-modify-write under the lock. Creating a missing key and keeping a
// damaged file aside never wait for the lock: a copy that holds it is
// writing the file just then, and does both itself.
Status FileSettingsStore::commit(const Change& change, Purpose purpose, bool* created)
{
    std::error_code ec;
    fs::create_directories(folderOf(path_), ec);
    LockFile lock;
    if (Status locked = lock.take(path_ + ".lock", purpose == Purpose::Change ? lockTimeoutMs_ : 0); !locked) {
        if (change) {
            DocumentKey values(snapshot()->document());
            change(values);
        }
        return locked;
    }
    const std::string target = followLinks(path_);
    const LoadedFile file = load(target);
    const bool parsed = file.state == LoadedFile::State::Parsed;
    DocumentKey values(parsed ? *file.document : RegDocument());
    if (change)
        change(values);
    if (file.state == LoadedFile::State::Unreadable)
        return Error{file.problem, target};
    const bool write = purpose == Purpose::Create      ? file.state == LoadedFile::State::Missing
                       : purpose == Purpose::KeepAside ? file.state == LoadedFile::State::Bad
                                                       : values.changed();
    if (!write) {
        remember(file);
        return {};
    }
    if (parsed) {
        // The player made it read-only: leave it so, and say so.
        if ((file.mode & 0222) == 0)
            return Error{target + " is read-only", target};
        if (::access(target.c_str(), W_OK) != 0)
            return failure(errno, target);
    }
    if (file.state == LoadedFile::State::Bad) {
        const Result<std::string> kept = keepAside(target);
        if (!kept)
            return kept.error();
        if (tellKeptAside)
            tellKeptAside(target + " " + file.problem + "; kept as " + *kept);
    }
    if (Status written = replaceWhole(target, values.document().bytes(), parsed ? file.mode : 0); !written)
        return written;
    if (created && file.state == LoadedFile::State::Missing)
        *created = true;
    cached_ = std::make_shared<const DocumentKey>(values.document());
    cachedIdentity_ = identityOf(path_);
    cachedBad_ = false;
    return {};
}

}  // namespace acesup
