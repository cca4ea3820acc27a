/*
 * Checks reading whole numbers from INI text and files, and turning Windows paths on drive C into
 * paths under a home folder. The text parser is tried first on strings, then the file reader on a
 * temporary folder, where a file that cannot be read must give the caller's default.
 */
#include "core/store/ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace acesup {
namespace {

TEST(IniFile, ReadsTheWholeNumberUnderSectionAndKey)
{
    // The key stands under no section with 7, under Other with 8 and under " games " with 1.
    // Reading 1 shows that the section decides, and that case and surrounding blanks do not
    // matter.
    const char* const text =
        "; settings of the maker's games\r\n"
        "PellomarWindows=7\r\n"
        "[Other]\r\n"
        "PellomarWindows=8\r\n"
        "  [ games ]  \r\n"
        "  pellomarwindows =  1 \r\n"
        "Empty=\r\n"
        "Trailing=55zz\r\n"
        "Hex=0x1F\r\n"
        "Negative=-3\r\n"
        "Quoted=\"4\"\r\n"
        "Words=yes\r\n"
        "[Games]\r\n"
        "Later=9\r\n";
    const std::pair<const char*, int32_t> cases[] = {
        {"PellomarWindows", 1}, {"Empty", 0}, {"Trailing", 55}, {"Hex", 31},
        {"Negative", -3},       {"Quoted", 4}, {"Words", 0},   {"Missing", -1},
        // Only the first section of a name is searched.
        {"Later", -1},
    };
    // The default is -1, so a row expecting 0 proves that the key was found but held no number, as
    // with Empty and Words.
    for (auto [key, expected] : cases)
        EXPECT_EQ(profileIntFromText(text, "Games", key, -1), expected) << key;
    EXPECT_EQ(profileIntFromText(text, "Absent", "PellomarWindows", 0), 0);
    EXPECT_EQ(profileIntFromText("", "Games", "PellomarWindows", 0), 0);
    // Keys before any section belong to none.
    EXPECT_EQ(profileIntFromText("x=2\n[Games]\n", "Games", "x", 0), 0);
    // A section header that is never closed must still end in the default.
    EXPECT_EQ(profileIntFromText("[Games", "Games", "x", 5), 5);
}

TEST(IniFile, ReadsAFileAndFallsBackWhenThereIsNone)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("acesup-ini-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A directory with a file's name: it exists but cannot be read as text, so the default 3 comes
    // back.
    fs::create_directories(dir / "folder.ini");
    const std::string path = (dir / "mirtoval.ini").string();
    EXPECT_EQ(GetPrivateProfileInt("Games", "PellomarWindows", 0, path), 0);
    EXPECT_EQ(GetPrivateProfileInt("Games", "PellomarWindows", 3, (dir / "folder.ini").string()), 3);
    std::ofstream(path) << "[Games]\nPellomarWindows=1\n";
    EXPECT_EQ(GetPrivateProfileInt("Games", "PellomarWindows", 0, path), 1);
    fs::remove_all(dir);
}

TEST(IniFile, DriveCPathsMapIntoTheHomeFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\mirtoval.ini", "/home/me/mirtoval.ini"},
        {"C:\\Cards", "/home/me/Cards"},
        {"C:/Cards/Sub\\deck.car", "/home/me/Cards/Sub/deck.car"},
        {"c:", "/home/me"},
        {"C:\\", "/home/me"},
        {"d:\\Cards", "d:\\Cards"},
        {"/tmp/x", "/tmp/x"},
    };
    for (auto [windows, local] : cases)
        EXPECT_EQ(mapWindowsPath(windows, "/home/me"), local) << windows;
    // With "/" as the home folder the result must not start with two slashes.
    EXPECT_EQ(mapWindowsPath("C:\\Cards", "/"), "/Cards");
}

}  // namespace
}  // namespace acesup
