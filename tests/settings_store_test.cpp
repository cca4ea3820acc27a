#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "core/store/file_settings_store.h"
#include "core/store/reg_file.h"

namespace acesup {
namespace {

namespace fs = std::filesystem;

const std::string KeyLine = "[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]";

std::string readFile(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// UTF-16LE bytes of a text the compiler encoded.
std::string utf16le(std::u16string_view text)
{
    std::string out;
    for (char16_t unit : text) {
        out += char(unit & 0xFF);
        out += char(unit >> 8);
    }
    return out;
}

mode_t modeOf(const std::string& p)
{
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Root may write anywhere. While this lives, root too is held to the
// permission bits, as a player is.
class HeldToPermissions {
public:
    HeldToPermissions()
    {
        if (::geteuid() != 0)
            return;
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, saved_, sizeof reduced);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~HeldToPermissions()
    {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }

    // Whether a folder without write permission now refuses a new file (a
    // root that cannot give up its powers is not held to them).
    static bool bind(const fs::path& probe)
    {
        fs::create_directories(probe);
        fs::permissions(probe, fs::perms(0555));
        const int fd = ::open((probe / "x").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
        fs::permissions(probe, fs::perms(0755));
        fs::remove_all(probe);
        return fd < 0;
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a slash: one folder, not two.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("acesup-store-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        folder = (dir / "Halvek").string();
        path = folder + "/AcesUp.reg";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }

    void writeFile(const std::string& bytes, const std::string& where = {})
    {
        const std::string p = where.empty() ? path : where;
        fs::create_directories(fs::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static uint32_t dword(SettingsStore& store, const char* name, uint32_t preset)
    {
        readDword(store.read().get(), name, preset);
        return preset;
    }
    static Status set(SettingsStore& store, const char* name, uint32_t value)
    {
        return store.update([&](SettingsKey& key) { writeDword(key, name, value); });
    }
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string folder;
    std::string path;
};

TEST_F(StoreTest, FirstStartCreatesTheKeyAndLaterStartsDoNot)
{
    FileSettingsStore store(path);
    EXPECT_TRUE(store.readAtStart().created);
    EXPECT_EQ(readFile(path), "REGEDIT4\n\n" + KeyLine + "\n");
    FileSettingsStore again(path);
    EXPECT_FALSE(again.readAtStart().created);
    // Removed while the program runs: the next reading recreates it, empty.
    fs::remove(path);
    EXPECT_EQ(dword(store, "GamesPlayed", 0), 0u);
    EXPECT_TRUE(fs::exists(path));
    FileSettingsStore nextStart(path);
    EXPECT_FALSE(nextStart.readAtStart().created);
}

TEST_F(StoreTest, ReadRules)
{
    writeFile("REGEDIT4\n\n" + KeyLine + "\n"
              "\"Three\"=hex:01,02,03\n"
              "\"Five\"=hex(4):01,02,03,04,05\n"
              "\"NoHints\"=\"1\"\n"
              "\"cardback\"=dword:0000000b\n");
    FileSettingsStore store(path);
    // Fewer than four bytes land over the default's low bytes.
    EXPECT_EQ(dword(store, "Three", 0xFF), 0x030201u);
    EXPECT_EQ(dword(store, "Three", 0xAABBCCDD), 0xAA030201u);
    // More than four bytes cannot be read: the default stands.
    EXPECT_EQ(dword(store, "Five", 255), 255u);
    EXPECT_EQ(dword(store, "Missing", 255), 255u);
    // A text is its bytes: "1" and its zero are 0x0031, not 1.
    EXPECT_EQ(dword(store, "NoHints", 0), 0x31u);
    // Names are compared without regard to case.
    EXPECT_EQ(dword(store, "CardBack", 255), 11u);
}

// A Linux path runs to 4095 bytes; the buffer holds it and its zero.
TEST_F(StoreTest, DeckDllIsReadIntoItsBuffer)
{
    FileSettingsStore store(path);
    auto deck = [&] { return readDeckDll(store.read().get()); };
    EXPECT_EQ(deck(), "");
    const std::string quoted = "/home/me/Cards/Deck \"1\"\\x.CAR";
    const struct {
        std::vector<uint8_t> stored;
        std::string read;
    } cases[] = {
        {{quoted.begin(), quoted.end()}, quoted},
        {std::vector<uint8_t>(300, 'a'), std::string(300, 'a')},
        {std::vector<uint8_t>(4095, 'c'), std::string(4095, 'c')},
        {std::vector<uint8_t>(4096, 'd'), ""},  // with its zero, one byte too long
        {std::vector<uint8_t>(5000, 'e'), ""},
    };
    for (const auto& c : cases) {
        store.update([&](SettingsKey& key) {
            writeString(key, "DeckDLL", std::string(c.stored.begin(), c.stored.end()));
        });
        EXPECT_EQ(deck(), c.read) << c.stored.size();
    }
    // Data with no zero byte is cut within the buffer.
    store.update([](SettingsKey& key) { key.setValue("DeckDLL", REG_SZ, std::vector<uint8_t>(4096, 'b')); });
    EXPECT_EQ(deck(), std::string(4095, 'b'));
    store.update([](SettingsKey& key) { deleteValue(key, "DeckDLL"); });
    EXPECT_EQ(deck(), "");
}

TEST_F(StoreTest, ValuesSurviveTheFileRoundTrip)
{
    {
        FileSettingsStore store(path);
        store.update([](SettingsKey& key) {
            writeDword(key, "GamesPlayed", 0xFFFFFFFF);
            writeString(key, "DeckDLL", "C:\\Cards\\x.car");
            key.setValue("Odd", 7, {0x41, 0, 0x42, 0, 0});
            key.setValue("Line", REG_SZ, {'a', '\n', 'b', 0});
        });
    }
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\"GamesPlayed\"=dword:ffffffff"), std::string::npos) << text;
    EXPECT_NE(text.find("\"DeckDLL\"=\"C:\\\\Cards\\\\x.car\""), std::string::npos) << text;
    auto values = parseRegFile(text);
    ASSERT_TRUE(values) << values.error().message();
    ASSERT_EQ(values->size(), 4u);
    EXPECT_EQ((*values)[2].type, 7u);
    EXPECT_EQ((*values)[2].data, (std::vector<uint8_t>{0x41, 0, 0x42, 0, 0}));
    EXPECT_EQ((*values)[3].data, (std::vector<uint8_t>{'a', '\n', 'b', 0}));
}

// A file that cannot be parsed reads as an empty key. The next start keeps it
// aside, never over one kept before, and starts a new file; it is no first run.
TEST_F(StoreTest, DamagedFilesAreKeptAsideEachUnderItsOwnName)
{
    const char* const kept[] = {".bad", ".bad.2", ".bad.3"};
    for (int i = 0; i < 3; ++i) {
        const std::string damaged = "REGEDIT4\n" + KeyLine + "\n\"GamesPlayed\"=dword:" + std::to_string(i) + "\n";
        writeFile(damaged);
        FileSettingsStore store(path);
        EXPECT_EQ(dword(store, "GamesPlayed", 7), 7u);
        EXPECT_EQ(readFile(path), damaged) << "a reader leaves it where it is";
        EXPECT_FALSE(store.readAtStart().created);
        EXPECT_EQ(readFile(path + kept[i]), damaged) << kept[i];
        EXPECT_EQ(readFile(path), "REGEDIT4\n\n" + KeyLine + "\n");
    }
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"AcesUp.reg", "AcesUp.reg.bad", "AcesUp.reg.bad.2",
                                                         "AcesUp.reg.bad.3", "AcesUp.reg.lock"}));
    // A change to a damaged file keeps it aside the same way.
    writeFile("garbage");
    FileSettingsStore store(path);
    ASSERT_TRUE(set(store, "NoHints", 1).ok());
    EXPECT_EQ(readFile(path + ".bad.4"), "garbage");
    EXPECT_EQ(readFile(path), "REGEDIT4\n\n" + KeyLine + "\n\"NoHints\"=dword:00000001\n");
}

TEST(RegFile, ParseErrorsSayWhere)
{
    using namespace std::string_literals;
    const std::pair<std::string, int> bad[] = {
        {"", 1},
        {"hello\n", 1},
        {"REGEDIT4\n\"a\"=dword:00000001\n", 2},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n\"a\"=dword:1\n", 3},
        {"REGEDIT4\n[x]\n\"a\"=hex:0g\n", 3},
        {"REGEDIT4\n[x]\n\"a\"=hex:01,\\\n", 3},
        {"REGEDIT4\n[x\n", 2},
        {"REGEDIT4\n[x]\n\"a=1\n", 3},
        {"\xFF\xFER\0E\0G"s, 1},     // UTF-16 cut in the middle of a character
        {"\xFE\xFF\0R\0E\0G"s, 1},  // big-endian UTF-16 is no export of ours
    };
    for (const auto& [text, line] : bad) {
        const auto values = parseRegFile(text);
        ASSERT_FALSE(values) << text;
        EXPECT_EQ(values.error().line, line) << text;
        EXPECT_FALSE(values.error().what.empty());
    }
    // Other keys are skipped; continued hex lines are joined.
    auto values = parseRegFile(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n\"GamesWon\"=dword:00000009\r\n"
        "[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\r\n\"Bin\"=hex:01,\\\r\n  02\r\n");
    ASSERT_TRUE(values) << values.error().message();
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->front().data, (std::vector<uint8_t>{1, 2}));
}

// ---------------------------------------------------------------------------
// A change edits only the lines of the values it changes, and writes the file
// back in the form it came in.

struct FormatCase {
    const char* name;
    std::string before;
    std::vector<std::pair<const char*, uint32_t>> reads;  // as read before the change
    std::string deckRead;
    SettingsStore::Change change;
    std::string after;
};

std::u16string lone(char16_t unit)
{
    return std::u16string(1, unit);
}

const FormatCase formatCases[] = {
    {"regedit4_with_other_keys_and_comments",
     "REGEDIT4\n\n; kept by hand\n[HKEY_CURRENT_USER\\Software\\Other]\n\"GamesPlayed\"=dword:00000009\n\n" + KeyLine +
         "\n\"NoHints\"=dword:00000001\n\"GamesPlayed\"=dword:00000003\n; mine\n\"Blob\"=hex:01,02,\\\n  03\n\n"
         "[HKEY_CURRENT_USER\\Software\\Later]\n\"x\"=\"y\"\n",
     {{"NoHints", 1}, {"GamesPlayed", 3}, {"GamesWon", 0}},
     "",
     [](SettingsKey& key) {
         writeDword(key, "GamesPlayed", 4);
         writeDword(key, "GamesWon", 1);
         writeDword(key, "NoHints", 1);  // unchanged: its line stays as it is
     },
     "REGEDIT4\n\n; kept by hand\n[HKEY_CURRENT_USER\\Software\\Other]\n\"GamesPlayed\"=dword:00000009\n\n" + KeyLine +
         "\n\"NoHints\"=dword:00000001\n\"GamesPlayed\"=dword:00000004\n; mine\n\"Blob\"=hex:01,02,\\\n  03\n"
         "\"GamesWon\"=dword:00000001\n\n[HKEY_CURRENT_USER\\Software\\Later]\n\"x\"=\"y\"\n"},
    {"version5_utf16le_with_bom",
     utf16le(u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\r\n"
             u"\"DeckDLL\"=\"C:\\\\Karten\\\\Pik-\u00C4.car\"\r\n\"GamesPlayed\"=dword:00000007\r\n"
             u"\"Card\"=\"\U0001F0A1\"\r\n; odd: " +
             lone(0xD800) + u"\r\n\r\n"),
     {{"GamesPlayed", 7}},
     "C:\\Karten\\Pik-\xC3\x84.car",
     [](SettingsKey& key) {
         writeDword(key, "GamesPlayed", 8);
         writeDword(key, "NoHints", 1);
     },
     utf16le(u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\r\n"
             u"\"DeckDLL\"=\"C:\\\\Karten\\\\Pik-\u00C4.car\"\r\n\"GamesPlayed\"=dword:00000008\r\n"
             u"\"Card\"=\"\U0001F0A1\"\r\n\"NoHints\"=dword:00000001\r\n; odd: " +
             lone(0xD800) + u"\r\n\r\n")},
    // A path in no UTF-8 is kept as bytes, which a version 5 file cannot hold
    // as text.
    {"version5_utf8_new_values",
     "Windows Registry Editor Version 5.00\n\n" + KeyLine + "\n\"DeckDLL\"=\"/home/zo\xC3\xAB/x.car\"\n",
     {},
     "/home/zo\xC3\xAB/x.car",
     [](SettingsKey& key) {
         writeString(key, "DeckDLL", "/m\xE9" "dia/x.car");
         writeString(key, "Title", "\xC3\xA9t\xC3\xA9");
     },
     "Windows Registry Editor Version 5.00\n\n" + KeyLine +
         "\n\"DeckDLL\"=hex(1):2f,6d,e9,64,69,61,2f,78,2e,63,61,72,00\n\"Title\"=\"\xC3\xA9t\xC3\xA9\"\n"},
    {"utf8_with_bom_and_crlf",
     "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n" + KeyLine + "\r\n\"GamesWon\"=dword:00000002",
     {{"GamesWon", 2}},
     "",
     [](SettingsKey& key) { writeDword(key, "GamesWon", 3); },
     "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n" + KeyLine + "\r\n\"GamesWon\"=dword:00000003"},
    {"no_section_of_ours_yet",
     "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"a\"=dword:00000001",
     {},
     "",
     [](SettingsKey& key) { writeDword(key, "NoHints", 1); },
     "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"a\"=dword:00000001\r\n\r\n" + KeyLine +
         "\r\n\"NoHints\"=dword:00000001\r\n"},
    // The file's spelling of a name stays; a name given twice goes whole.
    {"names_as_the_file_spells_them",
     "REGEDIT4\n\n" + KeyLine + "\n\"NoHints\"=dword:00000000\n\"cardback\"=dword:00000002\n" + KeyLine +
         "\n\"NOHINTS\"=dword:00000001\n",
     {{"CardBack", 2}, {"NoHints", 1}},
     "",
     [](SettingsKey& key) {
         writeDword(key, "CardBack", 5);
         deleteValue(key, "NoHints");
     },
     "REGEDIT4\n\n" + KeyLine + "\n\"cardback\"=dword:00000005\n" + KeyLine + "\n"},
};

class StoreFormatTest : public StoreTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(StoreFormatTest, ChangeEditsOnlyItsOwnLines)
{
    const FormatCase& c = GetParam();
    writeFile(c.before);
    FileSettingsStore store(path);
    for (auto [name, value] : c.reads)
        EXPECT_EQ(dword(store, name, 0), value) << name;
    EXPECT_EQ(readDeckDll(store.read().get()), c.deckRead);
    ASSERT_TRUE(store.update(c.change).ok());
    EXPECT_EQ(readFile(path), c.after);
    // What was written reads back as what was meant.
    FileSettingsStore nextStart(path);
    const KeyAtStart start = nextStart.readAtStart();
    EXPECT_FALSE(start.created);
    const auto& key = start.key;
    const auto meant = RegDocument::parse(c.after);
    ASSERT_TRUE(meant);
    for (const RegValue& v : meant->values()) {
        std::vector<uint8_t> data(v.data.size() + 1);
        uint32_t size = uint32_t(data.size());
        ASSERT_TRUE(key->queryValue(v.name, data.data(), size)) << v.name;
        data.resize(size);
        EXPECT_EQ(data, v.data) << v.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreFormatTest, testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// A link stays a link: the change goes to its target, which keeps its mode.
TEST_F(StoreTest, ChangeGoesThroughALinkAndKeepsTheMode)
{
    const std::string target = (dir / "elsewhere" / "settings.reg").string();
    writeFile("REGEDIT4\n; mine\n" + KeyLine + "\n\"GamesWon\"=dword:00000001\n", target);
    fs::permissions(target, fs::perms(0640));
    fs::create_directories(folder);
    fs::create_symlink("../elsewhere/settings.reg", path);
    FileSettingsStore store(path);
    ASSERT_TRUE(set(store, "GamesWon", 2).ok());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "../elsewhere/settings.reg");
    EXPECT_EQ(readFile(target), "REGEDIT4\n; mine\n" + KeyLine + "\n\"GamesWon\"=dword:00000002\n");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"AcesUp.reg", "AcesUp.reg.lock"}));
}

// Where a change cannot be written the file stays as it was, its values are
// still read, and the reason comes back.
TEST_F(StoreTest, WritesThatCannotBeMadeLeaveTheFileAndSayWhy)
{
    const std::string before = "REGEDIT4\n\n" + KeyLine + "\n\"GamesPlayed\"=dword:00000005\n";
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::string reason;
    } cases[] = {
        {"read_only_file", [&] { fs::permissions(path, fs::perms(0444)); }, path + " is read-only"},
        {"read_only_folder_without_lock_file", [&] { fs::permissions(folder, fs::perms(0555)); },
         std::strerror(EACCES)},
        {"a_folder_in_its_place",
         [&] {
             fs::rename(path, folder + "/was");
             fs::create_directory(path);
         },
         path + " is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        writeFile(before);
        c.prepare();
        const std::string bytes = fs::is_regular_file(path) ? readFile(path) : "";
        const auto mode = modeOf(path);
        HeldToPermissions asAPlayer;
        if (c.name == std::string("read_only_folder_without_lock_file") && !HeldToPermissions::bind(dir / "probe")) {
            std::fprintf(stderr, "note: permissions do not bind here; the read-only folder is not tested\n");
            continue;
        }
        FileSettingsStore store(path);
        EXPECT_FALSE(store.readAtStart().created);
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(dword(store, "GamesPlayed", 0), 5u);
        }
        int runs = 0;
        uint32_t seen = 0;
        const Status result = store.update([&](SettingsKey& key) {
            ++runs;
            readDword(&key, "GamesPlayed", seen);
            writeDword(key, "GamesPlayed", seen + 1);
        });
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error().what, c.reason);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(fs::is_regular_file(path) ? readFile(path) : "", bytes);
        EXPECT_EQ(modeOf(path), mode);
    }
}

// The reason a full disk gives; the file keeps its values and no temporary
// file is left. Runs in a child with a tiny tmpfs of its own, or (where no
// file system can be mounted) under a file size limit.
std::string fullDiskOutcome(const std::string& folder)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    fs::create_directories(folder);
    bool tmpfs = ::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) == 0;
    if (tmpfs && uid != 0) {
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    tmpfs = tmpfs && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    const std::string path = folder + "/AcesUp.reg";
    FileSettingsStore store(path);
    store.update([](SettingsKey& key) { writeDword(key, "GamesPlayed", 1); });
    if (tmpfs) {
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    } else {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const Status result = store.update([](SettingsKey& key) { writeDword(key, "GamesPlayed", 2); });
    uint32_t played = 0;
    FileSettingsStore other(path);
    readDword(other.read().get(), "GamesPlayed", played);
    return std::string(tmpfs ? "tmpfs" : "limit") + "|" + (result.ok() ? "ok" : result.error().what) + "|" +
           std::to_string(played) + "|" + (fs::exists(path + ".tmp") ? "tmp left" : "clean");
}

TEST_F(StoreTest, FullDiskLeavesTheFileAndSaysWhy)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string outcome = fullDiskOutcome(folder);
        ssize_t written = ::write(pipeFds[1], outcome.data(), outcome.size());
        ::_exit(written == ssize_t(outcome.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string outcome;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << outcome;
    const std::string how = outcome.substr(0, outcome.find('|'));
    const char* reason = std::strerror(how == "tmpfs" ? ENOSPC : EFBIG);
    EXPECT_EQ(outcome, how + "|" + reason + "|1|clean");
}

// ---------------------------------------------------------------------------
// Readers and writers of several copies

// A copy holding the lock (as one writing its file does) keeps no reader
// waiting, and a writer that cannot get the lock says so.
TEST_F(StoreTest, ReadersNeverWaitForTheLock)
{
    writeFile("REGEDIT4\n\n" + KeyLine + "\n\"NoHints\"=dword:00000001\n");
    const int held = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FileSettingsStore store(path, 50);
    EXPECT_EQ(dword(store, "NoHints", 0), 1u);
    EXPECT_EQ(dword(store, "NoHints", 0), 1u);
    EXPECT_FALSE(store.readAtStart().created);
    uint32_t seen = 0;
    const Status result = store.update([&](SettingsKey& key) { readDword(&key, "NoHints", seen); });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error().what, "another copy of the game kept the settings file locked");
    EXPECT_EQ(seen, 1u) << "the change still ran, on the values as they read";
    ::close(held);
    EXPECT_TRUE(set(store, "NoHints", 0).ok());
    EXPECT_EQ(dword(store, "NoHints", 9), 0u);
}

// The file is read again only when stat says it has changed.
TEST_F(StoreTest, ReadsTheFileAgainOnlyWhenItChanged)
{
    FileSettingsStore store(path);
    FileSettingsStore otherCopy(path);
    store.readAtStart();
    const int afterStart = store.fileReads();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dword(store, "NoHints", 0), 0u);
    EXPECT_EQ(store.fileReads(), afterStart);
    for (uint32_t value : {1u, 0u, 1u}) {
        ASSERT_TRUE(set(otherCopy, "NoHints", value).ok());
        EXPECT_EQ(dword(store, "NoHints", 9), value);
        EXPECT_EQ(dword(store, "NoHints", 9), value);
    }
    EXPECT_EQ(store.fileReads(), afterStart + 3);
    // Its own changes it knows without reading.
    ASSERT_TRUE(set(store, "NoHints", 0).ok());
    EXPECT_EQ(dword(store, "NoHints", 9), 0u);
    EXPECT_EQ(store.fileReads(), afterStart + 3);
    // An edit in place shows too: here by its size (its times may fall in
    // the same tick of the file system's clock as the write before).
    writeFile("REGEDIT4\n\n" + KeyLine + "\n\"NoHints\"=dword:00000002\n\"Other\"=dword:00000000\n");
    EXPECT_EQ(dword(store, "NoHints", 9), 2u);
}

// Copies ending games at once: every read-change-write counts.
TEST_F(StoreTest, TwoProcessesAddUp)
{
    auto addOne200Times = [&] {
        FileSettingsStore store(path, 60000);
        for (int i = 0; i < 200; ++i) {
            const Status result = store.update([](SettingsKey& key) {
                uint32_t played = 0;
                readDword(&key, "GamesPlayed", played);
                writeDword(key, "GamesPlayed", played + 1);
            });
            if (!result.ok())
                ::_exit(1);
        }
    };
    FileSettingsStore(path).readAtStart();
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            addOne200Times();
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    FileSettingsStore store(path);
    EXPECT_EQ(dword(store, "GamesPlayed", 0), 400u);
}

}  // namespace
}  // namespace acesup
