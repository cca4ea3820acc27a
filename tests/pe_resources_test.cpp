/*
 * Checks the reader that finds bitmaps by name in the resource section of Windows PE files, both
 * 32-bit and PE32+. Input comes from deck libraries on disk and from small images built in memory,
 * whose recorded field offsets let a test damage one field at a time. The bytes go through parse,
 * which gives either a reader or an error with a kind, and the reader hands out spans into its own
 * copy of the file. The damage tests therefore ask two things: whether the file opens, and whether
 * what is still found lies inside that copy. The last test covers reading the bytes from disk.
 */
#include "core/formats/pe_resources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "tests/fixtures/decks/deck_fixtures.h"
#include "tests/fixtures/decks/pe_builder.h"
#include "tests/support/ascii_case.h"

namespace acesup {
namespace {

namespace fs = std::filesystem;
using testpe::buildPe;
using testpe::BuiltPe;
using testpe::Resource;
using testpe::set16;
using testpe::set32;

// A file that cannot be read is noted as a failure and yields no bytes. The parser refuses an
// empty input, so the calling test then stops at its own check.
std::vector<uint8_t> fixtureBytes(const std::string& name)
{
    auto bytes = readFileBytes(std::string(DECK_FIXTURE_DIR) + "/" + name);
    EXPECT_TRUE(bytes) << name << ": " << (bytes ? "" : bytes.error().message());
    return bytes ? *std::move(bytes) : std::vector<uint8_t>();
}

std::vector<uint8_t> blob(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

// Every span handed out must lie inside the reader's own copy of the file.
void expectInside(const PeResources& res, std::span<const uint8_t> data)
{
    // Addresses are compared, not contents, so a span into some other copy with the same bytes
    // would fail.
    const uint8_t* begin = res.bytes().data();
    EXPECT_GE(data.data(), begin);
    EXPECT_LE(data.data() + data.size(), begin + res.bytes().size());
}

// Takes the bytes by value: a caller that passes a named vector keeps its own and can go on using
// or changing it.
Result<PeResources, PeError> parse(std::vector<uint8_t> bytes)
{
    return PeResources::parse(std::move(bytes));
}

// What went wrong, for a failure's note; nothing when nothing did.
template <class T>
std::string why(const Result<T, PeError>& result)
{
    // A note may also be asked for when a result succeeded unexpectedly, and then there is no
    // error to read.
    return result ? std::string() : result.error().message();
}

// The header size each fixture bitmap starts with: the file header is gone.
uint32_t headerSizeOf(fixtures::DibLayout l)
{
    // A bitmap resource begins with its info header, whose first four bytes give that header's
    // size. The old core header has 12 bytes and the common info header 40, which serves for the
    // layouts not listed.
    switch (l) {
    case fixtures::DibLayout::Core1: case fixtures::DibLayout::Core4:
    case fixtures::DibLayout::Core8: case fixtures::DibLayout::Core24: return 12;
    case fixtures::DibLayout::V2Bitfields16: return 52;
    case fixtures::DibLayout::V3Bitfields32: return 56;
    case fixtures::DibLayout::V4Bitfields32: return 108;
    case fixtures::DibLayout::V5Info24: return 124;
    default: return 40;
    }
}

// The pair holds the file name and whether the file must be recognised as PE32+.
class FixtureLibrary : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(FixtureLibrary, FindsEveryBitmapByNameInAnyCase)
{
    const auto [file, pe32Plus] = GetParam();
    const auto res = parse(fixtureBytes(file));
    ASSERT_TRUE(res) << why(res);
    EXPECT_EQ(res->isPe32Plus(), pe32Plus);
    EXPECT_EQ(res->bitmapCount(), 67u);
    for (const auto& b : fixtures::deckFixtureBitmaps()) {
        SCOPED_TRACE(b.name);
        // Three spellings are asked for: the name as listed, all in lower case, and lower case
        // after the first letter, so that BACK11 is also tried as Back11.
        for (const std::string& asked : {b.name, lowerAscii(b.name), lowerAscii(b.name).replace(0, 1, b.name.substr(0, 1))}) {
            const auto data = res->bitmap(asked);
            ASSERT_TRUE(data) << asked;
            expectInside(*res, *data);
            // The header size read next takes four bytes, so a shorter span must stop the test
            // first.
            ASSERT_GE(data->size(), 4u);
            EXPECT_EQ(testpe::get32(*data, 0), headerSizeOf(b.layout));
        }
    }
    // These are near misses. BACK is the start of BACK11, which the library holds, and "CARD00 "
    // ends in a blank; neither a prefix nor a padded name may match.
    for (const char* absent : {"CARD5", "CARD100", "CARD50", "BACK12", "", "CARD1", "BACK", "CARD00 "})
        EXPECT_FALSE(res->bitmap(absent)) << absent;
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, FixtureLibrary,
                         ::testing::Values(std::make_pair("complete.car", false),
                                           std::make_pair("complete64.car", true)));

TEST(PeResources, LibrariesLackingOneBitmapLackOnlyThat)
{
    // Each file is paired with the one name it lacks. The count of 66 and the loop over the other
    // names together show that nothing else went with it.
    for (const auto& [file, missing] : {std::pair{"no_back7.car", fixtures::NoBack7Missing},
                                        std::pair{"no_face.car", fixtures::NoFaceMissing}}) {
        SCOPED_TRACE(file);
        const auto res = parse(fixtureBytes(file));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->bitmapCount(), 66u);
        EXPECT_FALSE(res->bitmap(missing));
        for (const auto& b : fixtures::deckFixtureBitmaps()) {
            if (b.name != missing) {
                EXPECT_TRUE(res->bitmap(b.name)) << b.name;
            }
        }
    }
}

// The resource compiler stores names in upper case; another tool may not.
TEST(PeResources, NamesStoredInLowerCaseAreFound)
{
    std::vector<uint8_t> bytes = fixtureBytes("complete.car");
    // Resource names are stored as UTF-16 with the low byte first, so a zero follows each letter
    // of BACK11.
    const std::vector<uint8_t> pattern = {'B', 0, 'A', 0, 'C', 0, 'K', 0, '1', 0, '1', 0};
    auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(it, bytes.end());
    // Changes the low bytes at offsets 0, 2, 4 and 6, turning the stored name into back11. The
    // length stays the same, so no offset in the file needs adjusting.
    for (size_t i = 0; i < 4; ++i)
        it[long(2 * i)] = uint8_t(std::tolower(it[long(2 * i)]));
    const auto res = parse(bytes);
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->bitmap("BACK11"));
    EXPECT_TRUE(res->bitmap("back11"));
    EXPECT_EQ(res->bitmapCount(), 67u);
}

TEST(PeResources, BuiltImagesMatchNamesWithoutCaseAndOnlyBitmaps)
{
    // Each entry has its own length and fill byte, so a lookup that returns the wrong resource is
    // noticed. Four of the six can be found: the RCDATA entry is no bitmap and the 256-character
    // name is too long.
    const std::vector<Resource> resources = {
        {testpe::RtBitmap, u"card1a", blob(10, 1)},
        {testpe::RtBitmap, u"Back7", blob(20, 2)},
        {testpe::RtRcdata, u"CARD10", blob(30, 3)},
        {testpe::RtBitmap, u"CARD\u00e910", blob(5, 4)},  // not ASCII: matches only itself
        {testpe::RtBitmap, std::u16string(255, u'L'), blob(5, 5)},
        {testpe::RtBitmap, std::u16string(256, u'M'), blob(5, 6)},  // longer than any name we keep
    };
    for (bool pe32Plus : {false, true}) {
        SCOPED_TRACE(pe32Plus);
        const auto res = parse(buildPe(resources, pe32Plus).bytes);
        ASSERT_TRUE(res) << why(res);
        EXPECT_EQ(res->isPe32Plus(), pe32Plus);
        ASSERT_TRUE(res->bitmap("CARD1A"));
        EXPECT_EQ(*res->bitmap("CARD1A")->data(), 1);
        EXPECT_EQ(res->bitmap("CARD1A")->size(), 10u);
        EXPECT_EQ(res->bitmap("back7")->size(), 20u);
        EXPECT_FALSE(res->bitmap("CARD10"));  // RT_RCDATA, not a bitmap
        EXPECT_FALSE(res->bitmap("CARDE10"));
        // Folding case applies to ASCII letters alone, so the capital form, byte C9, does not find
        // the stored E9. The literal is split because a hex escape would otherwise take the digits
        // 10 as part of itself.
        EXPECT_FALSE(res->bitmap("CARD\xc9" "10"));
        EXPECT_TRUE(res->bitmap("CARD\xe9" "10"));
        EXPECT_TRUE(res->bitmap(std::string(255, 'l')));
        EXPECT_FALSE(res->bitmap(std::string(256, 'M')));
        EXPECT_EQ(res->bitmapCount(), 4u);
    }
}

TEST(PeResources, FilesThatAreNoPeImagesAreRefused)
{
    // This image is sound, so each damaged copy made from it differs in one field and its refusal
    // can be traced to that field.
    const BuiltPe good = buildPe({{testpe::RtBitmap, u"A", blob(4, 0)}});
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(200, 'x')},
        {"ELF", {0x7F, 'E', 'L', 'F', 2, 1, 1, 0}},
        {"MZ only", {'M', 'Z'}},
    };
    auto damaged = [&](const char* what, auto change) {
        std::vector<uint8_t> b = good.bytes;
        change(b);
        cases.emplace_back(what, std::move(b));
    };
    damaged("lfanew past the end", [&](auto& b) { set32(b, good.lfanewField, 0xFFFFFFF0); });
    // Leaves three bytes at the new header position, one too few for the four-byte PE signature.
    damaged("lfanew to the last bytes", [&](auto& b) { set32(b, good.lfanewField, uint32_t(b.size() - 3)); });
    damaged("no PE signature", [&](auto& b) { b[good.peHeader + 1] = 'X'; });
    damaged("ROM magic", [&](auto& b) { set16(b, good.optionalHeader, 0x107); });
    // The offset skips the four-byte signature and then 16 bytes of the file header, reaching the
    // field that holds the optional header's size.
    damaged("optional header too small", [&](auto& b) { set16(b, good.peHeader + 4 + 16, 40); });
    // Ninety is below the loader's limit of 96 sections, so it is the length of the table, 90
    // times 40 bytes, that must be caught here. The next case exceeds the limit itself.
    damaged("section table past the end", [&](auto& b) { set16(b, good.numberOfSections, 90); });
    damaged("more sections than Windows loads", [&](auto& b) { set16(b, good.numberOfSections, 97); });

    for (auto& [what, bytes] : cases) {
        const auto res = parse(bytes);
        ASSERT_FALSE(res) << what;
        EXPECT_EQ(res.error().kind, PeError::NotPe) << what << ": " << why(res);
    }
}

TEST(PeResources, ImagesWithoutResourcesSaySo)
{
    const BuiltPe good = buildPe({{testpe::RtBitmap, u"A", blob(4, 0)}});
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {{"no tree", buildPe({}).bytes}};
    std::vector<uint8_t> b = good.bytes;
    // Resources are the data directory with index 2. With a count of 2 the valid indexes are 0 and
    // 1, so the entry must be ignored even though its bytes are still there.
    set32(b, good.numberOfRvaAndSizes, 2);
    cases.emplace_back("two data directories", b);
    b = good.bytes;
    // Clears the size and leaves the address in place; a size of zero is enough to mean that there
    // are no resources.
    set32(b, good.resourceDirectory + 4, 0);
    cases.emplace_back("empty resource directory", b);
    for (auto& [what, bytes] : cases) {
        const auto res = parse(bytes);
        ASSERT_FALSE(res) << what;
        EXPECT_EQ(res.error().kind, PeError::NoResources) << what << ": " << why(res);
    }
}

// Cut short anywhere, a file may lose bitmaps or be refused, but what is
// found lies inside what is left.
TEST(PeResources, FilesCutShortAtAnyLengthAreSafe)
{
    const std::vector<Resource> resources = {{testpe::RtBitmap, u"CARD10", blob(300, 7)},
                                             {testpe::RtBitmap, u"BACK0", blob(200, 8)}};
    for (bool pe32Plus : {false, true}) {
        const BuiltPe pe = buildPe(resources, pe32Plus);
        size_t lastFailure = 0;
        // The full length is included, so the last round parses the undamaged image.
        for (size_t length = 0; length <= pe.bytes.size(); ++length) {
            const auto res = parse(std::vector<uint8_t>(pe.bytes.begin(), pe.bytes.begin() + long(length)));
            if (!res) {
                lastFailure = length;
                continue;
            }
            for (const char* name : {"CARD10", "BACK0"})
                if (const auto data = res->bitmap(name))
                    expectInside(*res, *data);
        }
        // The last failure is the longest cut that was refused. It must lie within 64 bytes after
        // the start of the tree: every longer cut opens, even if bitmaps are missing from it.
        EXPECT_GT(lastFailure, pe.tree);  // the root directory itself must be whole
        EXPECT_LT(lastFailure, pe.tree + 64);
    }
    const std::vector<uint8_t> car = fixtureBytes("complete.car");
    // Tries each length up to 4096 and then goes on in steps of 4999, so the next one after 4096
    // is 9095.
    for (size_t length = 0; length < car.size(); length += length < 4096 ? 1 : 4999) {
        const auto res = parse(std::vector<uint8_t>(car.begin(), car.begin() + long(length)));
        if (res)
            for (const std::span<const uint8_t> data : res->allBitmaps())
                expectInside(*res, data);
    }
}

TEST(PeResources, OffsetsOutsideTheFileLoseOnlyWhatTheyPointTo)
{
    const std::vector<Resource> resources = {{testpe::RtBitmap, u"CARD10", blob(300, 7)},
                                             {testpe::RtBitmap, u"BACK0", blob(200, 8)}};
    // The changes below rely on entry 0 of the recorded offsets belonging to CARD10, which is the
    // one expected to be lost.
    const BuiltPe pe = buildPe(resources);
    const size_t end = pe.bytes.size();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        bool opens;
        bool card10Found;
    };
    // Damage that keeps the root directory from being read refuses the whole file; damage further
    // down loses a bitmap. In a section header, offset 16 is the size of the data in the file and
    // offset 20 its position. In a data entry, offset 0 is the address and offset 4 the size. A
    // section size beyond the end of the file is tolerated, while a bitmap that claims more than
    // its section holds, or nothing, is not found.
    const std::vector<Case> cases = {
        {"resource address in no section", [&](auto& b) { set32(b, pe.resourceDirectory, 0x9000); }, false, false},
        {"section data past the end", [&](auto& b) { set32(b, pe.sectionHeader + 20, 0x7FFFFFF0); }, false, false},
        {"section data to the last byte",
         [&](auto& b) { set32(b, pe.sectionHeader + 20, uint32_t(end - 1)); }, false, false},
        {"section longer than the file", [&](auto& b) { set32(b, pe.sectionHeader + 16, 0xFFFFFF00); }, true, true},
        {"root entry counts too large", [&](auto& b) { set16(b, pe.tree + 12, 0xFFFF); }, false, false},
        {"type directory past the end", [&](auto& b) { set32(b, pe.rootEntries[0] + 4, 0xFFFFFFF0); }, true, false},
        {"name past the end", [&](auto& b) { set32(b, pe.nameEntries[0], 0x80000000u | uint32_t(end)); }, true, false},
        {"name length past the end", [&](auto& b) { set16(b, pe.names[0], 0xFFFF); }, true, false},
        {"language directory past the end",
         [&](auto& b) { set32(b, pe.nameEntries[0] + 4, 0x80000000u | 0x7FFFFFFFu); }, true, false},
        {"data entry past the end", [&](auto& b) { set32(b, pe.languageDirs[0] + 20, 0x7FFFFFFF); }, true, false},
        {"data address in no section", [&](auto& b) { set32(b, pe.dataEntries[0], 0x100); }, true, false},
        {"data address wraps", [&](auto& b) { set32(b, pe.dataEntries[0], 0xFFFFFFFF); }, true, false},
        {"data size past the section", [&](auto& b) { set32(b, pe.dataEntries[0] + 4, 0x10000); }, true, false},
        {"data size largest", [&](auto& b) { set32(b, pe.dataEntries[0] + 4, 0xFFFFFFFF); }, true, false},
        {"data size zero", [&](auto& b) { set32(b, pe.dataEntries[0] + 4, 0); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = pe.bytes;
        c.change(bytes);
        const auto res = parse(bytes);
        // Stops here on a mismatch, since the lines below read either the error or the bitmaps
        // depending on this result.
        ASSERT_EQ(bool(res), c.opens) << why(res);
        if (!res) {
            EXPECT_EQ(res.error().kind, PeError::Damaged) << why(res);
            continue;
        }
        EXPECT_EQ(bool(res->bitmap("CARD10")), c.card10Found);
        // Damage to the first entry's own parts leaves the second one alone.
        const bool sharedDamage = std::string(c.what) == "type directory past the end";
        // Both bitmaps hang from the same type directory, so losing that one takes BACK0 along
        // with CARD10.
        EXPECT_EQ(bool(res->bitmap("BACK0")), !sharedDamage);
        if (const auto data = res->bitmap("BACK0")) {
            expectInside(*res, *data);
            EXPECT_EQ(data->size(), 200u);
            // The last byte of the 200 must be BACK0's fill of 8, not the 7 of CARD10.
            EXPECT_EQ((*data)[199], 8);
        }
    }
}

TEST(PeResources, DirectoriesOnTheirOwnPathAreSkippedAndTheRestKept)
{
    const std::vector<Resource> resources = {{testpe::RtBitmap, u"CARD10", blob(30, 7)},
                                             {testpe::RtBitmap, u"BACK0", blob(20, 8)},
                                             {testpe::RtBitmap, u"BACK1", blob(20, 9)}};
    const BuiltPe pe = buildPe(resources);
    // The high bit of an entry's target marks a subdirectory; the remaining bits are an offset
    // from the start of the tree.
    const uint32_t sub = 0x80000000u;
    const uint32_t typeDir = testpe::get32(pe.bytes, pe.rootEntries[0] + 4) & ~sub;
    // The builder records positions in the file, so the start of the tree is taken off to get the
    // offset an entry stores.
    const uint32_t langDir0 = uint32_t(pe.languageDirs[0] - pe.tree);
    struct Case {
        const char* what;
        size_t field;
        uint32_t value;
        size_t bitmaps;
    };
    // Each case points one entry back to a directory already on the path from the root. Spoiling
    // one name leaves two of the three bitmaps, while spoiling the type entry above them leaves
    // none.
    const std::vector<Case> cases = {
        {"bitmap type points to the root", pe.rootEntries[0] + 4, sub | 0, 0},
        {"a name points to its own directory", pe.nameEntries[0] + 4, sub | typeDir, 2},
        {"a name points to the root", pe.nameEntries[0] + 4, sub | 0, 2},
        {"a language entry points to the root", pe.languageDirs[0] + 20, sub | 0, 2},
        {"a language entry points to its own directory", pe.languageDirs[0] + 20, sub | langDir0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = pe.bytes;
        set32(bytes, c.field, c.value);
        const auto res = parse(bytes);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->bitmapCount(), c.bitmaps);
        // BACK1 comes after the spoiled entry, so finding it shows that the walk went on past the
        // loop.
        EXPECT_EQ(bool(res->bitmap("BACK1")), c.bitmaps > 0);
    }
}

// A directory reached from several entries is no loop: names that share
// one language directory each find its picture, as the system's loader does.
TEST(PeResources, NamesSharingALanguageDirectoryAllLoad)
{
    std::vector<Resource> resources;
    for (const auto& b : fixtures::deckFixtureBitmaps())
        resources.push_back({testpe::RtBitmap, std::u16string(b.name.begin(), b.name.end()), blob(40, 0x5A)});
    // One resource gets different contents, 30 bytes of 7 against 40 of 0x5A. Its language
    // directory becomes the shared one, so each name must then return these 30 bytes.
    resources[1].data = blob(30, 7);
    for (bool pe32Plus : {false, true}) {
        SCOPED_TRACE(pe32Plus);
        BuiltPe pe = buildPe(resources, pe32Plus);
        const uint32_t shared = 0x80000000u | uint32_t(pe.languageDirs[1] - pe.tree);
        // Redirects each name entry, the second one included, to the same language directory. The
        // names themselves stay distinct.
        for (size_t entry : pe.nameEntries)
            set32(pe.bytes, entry + 4, shared);
        const auto res = parse(pe.bytes);
        ASSERT_TRUE(res) << why(res);
        // Names are counted, not distinct pictures.
        EXPECT_EQ(res->bitmapCount(), resources.size());
        for (const auto& b : fixtures::deckFixtureBitmaps()) {
            const auto data = res->bitmap(b.name);
            ASSERT_TRUE(data) << b.name;
            EXPECT_EQ(std::vector<uint8_t>(data->begin(), data->end()), blob(30, 7)) << b.name;
        }
    }
}

// Directories shared at every level multiply the work of a walk, not its
// depth: 256 bitmap types leading to one table of 256 names, all leading
// to one table of 256 languages whose data is missing, would be read 16
// million times over. The walk stops at its bound and refuses the file.
TEST(PeResources, SharedDirectoriesCannotMultiplyTheWorkWithoutBound)
{
    constexpr uint32_t Sub = 0x80000000u;
    constexpr uint32_t Fan = 256;
    // Each table has a 16-byte header and 256 entries of 8 bytes, 2064 bytes in all. The root is
    // at 0, the names start at 2064, the languages at 4128 and the name string at 6192.
    const uint32_t names = 16 + 8 * Fan, languages = names + 16 + 8 * Fan, name = languages + 16 + 8 * Fan;
    // After the tables come 8 bytes for the string, a two-byte length and three two-byte letters,
    // and then 16 bytes for the data entry.
    std::vector<uint8_t> tree(name + 8 + 16, 0);
    // Writes a directory whose entries are all alike. Offset 12 holds the number of named entries
    // and offset 14 the number with ids; each entry is a name or id followed by its target.
    const auto table = [&](uint32_t at, uint32_t named, uint32_t ids, uint32_t entryName, uint32_t target) {
        set16(tree, at + 12, named);
        set16(tree, at + 14, ids);
        for (uint32_t i = 0; i < named + ids; ++i) {
            set32(tree, at + 16 + 8 * i, entryName);
            set32(tree, at + 20 + 8 * i, target);
        }
    };
    table(0, 0, Fan, testpe::RtBitmap, Sub | names);
    table(names, Fan, 0, Sub | name, Sub | languages);
    // The target lacks the high bit, so the walk takes it for a data entry and not for another
    // directory.
    table(languages, 0, Fan, 0x409, name + 8);  // a data entry of size zero
    set16(tree, name, 3);
    for (int i = 0; i < 3; ++i)
        set16(tree, name + 2 + 2 * i, u"BIG"[i]);

    const auto tooLarge = parse(testpe::buildPeAround(tree).bytes);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error().kind, PeError::Damaged);
    // The text is checked as well as the kind, because other damage is also reported as Damaged
    // and would hide a bound that was never reached.
    EXPECT_EQ(tooLarge.error().what, "resource directory too large");

    // The same shape a size smaller stays under the bound and is read whole.
    set16(tree, 14, 2);
    // Lowers the counts and leaves the entries in place: 2 types, 8 names and 8 languages make 128
    // paths.
    set16(tree, names + 12, 8);
    set16(tree, languages + 14, 8);
    // Gives the data entry an address inside the section and a size of 8, so that there is now a
    // bitmap to find.
    set32(tree, name + 8, BuiltPe().sectionRva + name);
    set32(tree, name + 12, 8);
    const auto res = parse(testpe::buildPeAround(tree).bytes);
    ASSERT_TRUE(res) << why(res);
    // The name BIG is reached through 16 entries, 2 types times 8 names, but counts once.
    EXPECT_EQ(res->bitmapCount(), 1u);
    EXPECT_TRUE(res->bitmap("big"));
}

TEST(ReadFileBytes, SaysWhyAFileCannotBeRead)
{
    // The process id keeps runs at the same time from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("pe_resources_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        fs::path file;
        PeError::Kind kind;
        std::string what;  // empty: not looked at
    } unreadable[] = {
        {dir / "missing.car", PeError::Unreadable, std::generic_category().message(ENOENT)},
        {dir, PeError::Unreadable, std::generic_category().message(EISDIR)},
        {dir / "pipe.car", PeError::Unreadable, {}},  // must not wait for a writer
        {dir / "big.car", PeError::TooLarge, {}},
    };
    // The pipe has to exist before the loop, or its row would pass merely because the file is
    // missing.
    ASSERT_EQ(::mkfifo((dir / "pipe.car").c_str(), 0600), 0);
    const fs::path big = dir / "big.car";
    // The temporary stream closes at the end of this statement, so the byte is in the file before
    // its size is changed.
    std::ofstream(big).put('M');
    // One byte above the limit is the smallest size that must be refused.
    fs::resize_file(big, MaxPeFileSize + 1);
    for (const auto& u : unreadable) {
        const auto bytes = readFileBytes(u.file.string());
        ASSERT_FALSE(bytes) << u.file;
        EXPECT_EQ(bytes.error().kind, u.kind) << u.file;
        if (!u.what.empty()) {
            EXPECT_EQ(bytes.error().what, u.what) << u.file;
        }
    }

    // The same file cut down to 1000 bytes can be read, which shows that its size was the reason
    // for the refusal. The first byte survives both changes of size.
    fs::resize_file(big, 1000);
    const auto bytes = readFileBytes(big.string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 1000u);
    EXPECT_EQ(bytes->front(), 'M');
    fs::remove_all(dir);
}

}  // namespace
}  // namespace acesup
