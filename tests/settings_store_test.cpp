#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/file_settings_store.h"
#include "store/reg_file.h"

namespace acesup {
namespace {

namespace fs = std::filesystem;

class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("acesup-store-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "Halvek" / "AcesUp.reg").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeFile(const std::string& text)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string readFile(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    uint32_t dword(FileSettingsStore& store, const char* name, uint32_t preset)
    {
        auto key = store.open();
        readDword(key.get(), name, preset);
        return preset;
    }

    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, FirstOpenCreatesTheKeyAndLaterOpensDoNot)
{
    FileSettingsStore store(path);
    bool created = false;
    EXPECT_TRUE(store.open(&created));
    EXPECT_TRUE(created);
    EXPECT_TRUE(fs::exists(path));
    FileSettingsStore again(path);
    EXPECT_TRUE(again.open(&created));
    EXPECT_FALSE(created);
    // Removed while the program runs: the next opening recreates it, empty.
    fs::remove(path);
    EXPECT_EQ(dword(store, "GamesPlayed", 0), 0u);
    EXPECT_TRUE(fs::exists(path));
    FileSettingsStore nextStart(path);
    nextStart.open(&created);
    EXPECT_FALSE(created);
}

TEST_F(StoreTest, ReadRules)
{
    writeFile(
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n"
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

TEST_F(StoreTest, DeckDllIsReadIntoItsBuffer)
{
    FileSettingsStore store(path);
    auto deck = [&] {
        auto key = store.open();
        return readDeckDll(key.get());
    };
    EXPECT_EQ(deck(), "");
    {
        auto key = store.open();
        writeString(key.get(), "DeckDLL", "/home/me/Cards/Deck \"1\"\\x.CAR");
    }
    EXPECT_EQ(deck(), "/home/me/Cards/Deck \"1\"\\x.CAR");
    {
        auto key = store.open();
        writeString(key.get(), "DeckDLL", std::string(300, 'a'));  // 301 bytes: cannot be read
    }
    EXPECT_EQ(deck(), "");
    {
        auto key = store.open();
        key->setValue("DeckDLL", REG_SZ, std::vector<uint8_t>(261, 'b'));  // no terminating zero
    }
    EXPECT_EQ(deck(), std::string(260, 'b'));
    {
        auto key = store.open();
        deleteValue(key.get(), "DeckDLL");
    }
    EXPECT_EQ(deck(), "");
}

TEST_F(StoreTest, ValuesSurviveTheFileRoundTrip)
{
    {
        FileSettingsStore store(path);
        auto key = store.open();
        writeDword(key.get(), "GamesPlayed", 0xFFFFFFFF);
        writeString(key.get(), "DeckDLL", "C:\\Cards\\x.car");
        key->setValue("Odd", 7, {0x41, 0, 0x42, 0, 0});
        key->setValue("Line", REG_SZ, {'a', '\n', 'b', 0});
    }
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\"GamesPlayed\"=dword:ffffffff"), std::string::npos) << text;
    EXPECT_NE(text.find("\"DeckDLL\"=\"C:\\\\Cards\\\\x.car\""), std::string::npos) << text;
    RegParseError error;
    auto values = parseRegFile(text, &error);
    ASSERT_TRUE(values) << error.what;
    ASSERT_EQ(values->size(), 4u);
    EXPECT_EQ((*values)[2].type, 7u);
    EXPECT_EQ((*values)[2].data, (std::vector<uint8_t>{0x41, 0, 0x42, 0, 0}));
    EXPECT_EQ((*values)[3].data, (std::vector<uint8_t>{'a', '\n', 'b', 0}));
}

TEST_F(StoreTest, DamagedFileIsKeptAsideAndCountsAsEmpty)
{
    const std::string damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n\"GamesPlayed\"=dword:12\n";
    writeFile(damaged);
    FileSettingsStore store(path);
    bool created = true;
    EXPECT_EQ(dword(store, "GamesPlayed", 0), 0u);
    EXPECT_EQ(readFile(path + ".bad"), damaged);
    store.open(&created);
    EXPECT_FALSE(created);
}

TEST(RegFile, ParseErrorsSayWhere)
{
    const std::pair<const char*, int> bad[] = {
        {"", 1},
        {"hello\n", 1},
        {"REGEDIT4\n\"a\"=dword:00000001\n", 2},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n\"a\"=dword:1\n", 3},
        {"REGEDIT4\n[x]\n\"a\"=hex:0g\n", 3},
        {"REGEDIT4\n[x]\n\"a\"=hex:01,\\\n", 3},
        {"REGEDIT4\n[x\n", 2},
        {"REGEDIT4\n[x]\n\"a=1\n", 3},
    };
    for (auto [text, line] : bad) {
        RegParseError error;
        EXPECT_FALSE(parseRegFile(text, &error)) << text;
        EXPECT_EQ(error.line, line) << text;
        EXPECT_FALSE(error.what.empty());
    }
    // Other keys are skipped; continued hex lines are joined.
    RegParseError error;
    auto values = parseRegFile(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n\"GamesWon\"=dword:00000009\r\n"
        "[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\r\n\"Bin\"=hex:01,\\\r\n  02\r\n",
        &error);
    ASSERT_TRUE(values) << error.what;
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->front().data, (std::vector<uint8_t>{1, 2}));
}

// Two copies ending games at once: every read-change-write counts.
TEST_F(StoreTest, TwoProcessesAddUp)
{
    auto addOne200Times = [&] {
        FileSettingsStore store(path, 60000);
        for (int i = 0; i < 200; ++i) {
            auto key = store.open();
            uint32_t played = 0;
            readDword(key.get(), "GamesPlayed", played);
            writeDword(key.get(), "GamesPlayed", played + 1);
        }
    };
    FileSettingsStore(path).open();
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
