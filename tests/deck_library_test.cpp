/*
 * Checks that card pictures load from a deck library by name and that damaged input is turned
 * away. Some tests open libraries, either fixture files or ones built with testpe and written to a
 * temporary directory; others pass bytes straight to decodeDib. Failure takes two forms: a library
 * that cannot be opened gives an error with a sentence to show, while a missing name or an
 * undecodable bitmap gives a null image. Most decoder refusals start from smallDib, which must
 * itself decode for them to mean anything.
 */
#include "images/deck_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <set>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "images/dib.h"
#include "tests/fixtures/decks/deck_fixtures.h"
#include "tests/fixtures/decks/pe_builder.h"

namespace acesup {
namespace {

using testpe::set16;
using testpe::set32;

// DECK_FIXTURE_DIR has to be a string literal set by the build, since it is joined to the slash at
// compile time.
QString fixturePath(const char* file) { return QStringLiteral(DECK_FIXTURE_DIR "/") + QLatin1String(file); }

// Records a failure and returns null when the file does not open, so callers must assert the
// pointer before using it.
std::unique_ptr<DeckLibrary> openFixture(const char* file)
{
    auto library = DeckLibrary::open(fixturePath(file));
    EXPECT_TRUE(library) << file << ": " << (library ? "" : library.error().message());
    return library ? *std::move(library) : nullptr;
}

// Colours are compared as hex text so that a mismatch prints as ff302010 and not as a decimal
// number.
QString hex(QRgb c) { return QString::number(c, 16); }

class FixtureDeck : public ::testing::TestWithParam<const char*> {};

// Each bitmap is one colour with a mark in its top-left pixel; the layouts
// cycle through every header, depth and compression the decoder takes.
TEST_P(FixtureDeck, EveryBitmapDecodesToItsOwnPicture)
{
    const auto library = openFixture(GetParam());
    ASSERT_TRUE(library);
    std::set<fixtures::DibLayout> layoutsSeen;
    for (const auto& b : fixtures::deckFixtureBitmaps()) {
        SCOPED_TRACE(b.name + " " + fixtures::layoutName(b.layout));
        const QImage image = library->loadBitmap(QString::fromStdString(b.name));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(fixtures::Width, fixtures::Height));
        // The fixture colour carries no alpha, while decoded pixels must be fully opaque.
        const QRgb colour = 0xFF000000u | b.rgb;
        EXPECT_EQ(hex(image.pixel(0, 0)), hex(0xFF000000u | fixtures::MarkRgb));
        // The first two points touch the mark, which shows that it covers a single pixel; the
        // others sample the picture further away.
        for (const QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(35, 48), QPoint(70, 95), QPoint(70, 0)})
            EXPECT_EQ(hex(image.pixel(p)), hex(colour)) << p.x() << "," << p.y();
        // Names are looked up without regard to case, and both spellings must give the same
        // picture.
        EXPECT_EQ(library->loadBitmap(QString::fromStdString(b.name).toLower()), image);
        layoutsSeen.insert(b.layout);
    }
    // Guards the fixtures themselves: a layout that no bitmap uses would otherwise go untested
    // without notice.
    EXPECT_EQ(layoutsSeen.size(), size_t(fixtures::LayoutCount));
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, FixtureDeck, ::testing::Values("complete.car", "complete64.car"));

TEST(DeckLibrary, MissingNamesGiveNullImages)
{
    const auto complete = openFixture("complete.car");
    const auto noBack7 = openFixture("no_back7.car");
    const auto noFace = openFixture("no_face.car");
    ASSERT_TRUE(complete && noBack7 && noFace);
    // The last name ends in U+0410, a Cyrillic letter that looks like a Latin A, so it must not be
    // taken for CARD1A.
    for (const QString& name : {QStringLiteral("BACK12"), QStringLiteral("CARD50"), QStringLiteral("CARD1D"),
                                QString(), QStringLiteral("CARD1\u0410")})
        EXPECT_TRUE(complete->loadBitmap(name).isNull()) << name.toStdString();
    // One absent picture makes only its own name fail; the library still opens and its other
    // bitmaps load.
    EXPECT_TRUE(noBack7->loadBitmap(fixtures::NoBack7Missing).isNull());
    EXPECT_FALSE(noBack7->loadBitmap("BACK6").isNull());
    EXPECT_FALSE(noBack7->loadBitmap("CARD3B").isNull());
    EXPECT_TRUE(noFace->loadBitmap(fixtures::NoFaceMissing).isNull());
    EXPECT_FALSE(noFace->loadBitmap("CARD3A").isNull());
    EXPECT_FALSE(noFace->loadBitmap("BACK7").isNull());
}

TEST(DeckLibrary, BitmapDataThatIsNoDibGivesANullImage)
{
    // Opening does not decode the pictures, so this library opens and the bad data shows only on
    // loading. The second entry announces a 12-byte header but holds 6 bytes.
    const std::vector<testpe::Resource> resources = {
        {testpe::RtBitmap, u"CARD10", std::vector<uint8_t>(100, 0xEE)},
        {testpe::RtBitmap, u"CARD11", std::vector<uint8_t>{12, 0, 0, 0, 1, 0}},  // header cut short
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("junk.car"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto bytes = testpe::buildPe(resources).bytes;
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Closing flushes the buffered bytes, so the library finds the whole file on disk.
    file.close();
    const auto library = DeckLibrary::open(file.fileName());
    ASSERT_TRUE(library) << library.error().message();
    EXPECT_TRUE((*library)->loadBitmap("CARD10").isNull());
    EXPECT_TRUE((*library)->loadBitmap("CARD11").isNull());
}

// Builds the expected sentence from the system's own message, with a capital and a full stop, so
// the test does not depend on one platform's wording. The message must not be empty, as its first
// character is changed.
QString osSentence(int code)
{
    QString text = QString::fromStdString(std::generic_category().message(code));
    text[0] = text[0].toUpper();
    return text + ".";
}

TEST(DeckLibrary, FilesThatDoNotOpenSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file closes when f goes out of scope, so its bytes are on disk before the path is used.
    const auto write = [&](const QString& name, const std::vector<uint8_t>& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return f.fileName();
    };
    // The name is one a card could have, but the resource type is not a bitmap, so it does not
    // count as a picture.
    const auto onlyRcdata = testpe::buildPe({{testpe::RtRcdata, u"CARD10", {1, 2, 3}}}).bytes;
    auto outside = testpe::buildPe({{testpe::RtBitmap, u"CARD10", {1, 2, 3}}});
    // Points the resources far beyond the end of this small file. The rest of it stays intact,
    // which is why the expected answer is damage and not a file of the wrong kind.
    set32(outside.bytes, outside.resourceDirectory, 0x70000000);
    QFile big(dir.filePath("big.car"));
    // One byte over the limit, reached by resizing alone so that no content has to be written.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(qint64(MaxPeFileSize) + 1));
    big.close();

    const QString notLibrary = "The file is not a valid card deck library.";
    const QString noPictures = "The card deck library holds no card pictures.";
    const std::vector<std::pair<QString, QString>> cases = {
        {dir.filePath("missing.car"), osSentence(ENOENT)},
        {dir.path(), osSentence(EISDIR)},
        {write("empty.car", {}), notLibrary},
        {write("text.car", std::vector<uint8_t>(500, 'a')), notLibrary},
        {write("bare.car", testpe::buildPe({}).bytes), noPictures},
        {write("rcdata.car", onlyRcdata), noPictures},
        {write("outside.car", outside.bytes), "The card deck library is damaged."},
        {big.fileName(), "The file is too large to be a card deck library."},
    };
    for (const auto& [path, expected] : cases) {
        const auto library = DeckLibrary::open(path);
        // Stops here if the library opens, since the next line reads an error that exists only on
        // failure.
        ASSERT_FALSE(library) << path.toStdString();
        EXPECT_EQ(library.error().what, expected.toStdString()) << path.toStdString();
    }
}

// A valid 8 x 4 bitmap at 24 bits, bottom-up, to damage one field at a time.
std::vector<uint8_t> smallDib(int32_t height = 4, uint16_t bitCount = 24, uint32_t compression = 0)
{
    std::vector<uint8_t> d(40, 0);
    set32(d, 0, 40);
    set32(d, 4, 8);
    set32(d, 8, uint32_t(height));
    set16(d, 12, 1);
    set16(d, 14, bitCount);
    set32(d, 16, compression);
    // A negative height marks rows stored from the top down, and its magnitude is the row count.
    // INT32_MIN has no positive counterpart, so that case is written into a finished header and
    // not passed in here.
    const size_t rows = size_t(height < 0 ? -height : height);
    // Rows are padded to whole 4-byte units: 8 pixels at 24 bits take 24 bytes, so four rows make
    // 96 and the bitmap 136 bytes.
    d.resize(40 + (8 * bitCount + 31) / 32 * 4 * rows, 0x40);
    return d;
}

TEST(DecodeDib, RefusesHeadersAndDataItCannotTrust)
{
    using Change = std::function<void(std::vector<uint8_t>&)>;
    // The offsets are those of the 40-byte header: 0 its size, 4 width, 8 height, 12 planes, 14
    // bits per pixel, 16 compression, 32 colours used. In the unused colour table case, 0x40000000
    // entries of 4 bytes come to 2^32, which is zero in 32-bit arithmetic.
    const std::vector<std::pair<const char*, Change>> cases = {
        {"empty", [](auto& d) { d.clear(); }},
        {"header size 13", [](auto& d) { set32(d, 0, 13); }},
        {"header size 64", [](auto& d) { set32(d, 0, 64); }},
        {"header longer than the data", [](auto& d) { set32(d, 0, 124); d.resize(100); }},
        {"width zero", [](auto& d) { set32(d, 4, 0); }},
        {"width negative", [](auto& d) { set32(d, 4, uint32_t(-8)); }},
        {"width too large", [](auto& d) { set32(d, 4, 5000); }},
        {"height zero", [](auto& d) { set32(d, 8, 0); }},
        {"height too large", [](auto& d) { set32(d, 8, 5000); }},
        {"height most negative", [](auto& d) { set32(d, 8, 0x80000000); }},
        {"two planes", [](auto& d) { set16(d, 12, 2); }},
        {"2 bits per pixel", [](auto& d) { set16(d, 14, 2); }},
        {"64 bits per pixel", [](auto& d) { set16(d, 14, 64); }},
        {"RLE8 at 24 bits", [](auto& d) { set32(d, 16, 1); }},
        {"RLE4 at 24 bits", [](auto& d) { set32(d, 16, 2); }},
        {"bit fields at 24 bits", [](auto& d) { set32(d, 16, 3); }},
        {"JPEG", [](auto& d) { set32(d, 16, 4); }},
        {"one pixel byte short", [](auto& d) { d.pop_back(); }},
        {"unused colour table past the end", [](auto& d) { set32(d, 32, 0x40000000); }},
        {"RLE8 stored top-down", [](auto& d) { d = smallDib(-4, 8, 1); }},
        {"RLE4 at 8 bits", [](auto& d) { d = smallDib(4, 8, 2); }},
        {"256 colours stored at 4 bits", [](auto& d) { d = smallDib(4, 4); set32(d, 32, 256); }},
        {"colour table cut short", [](auto& d) { d = smallDib(4, 8); d.resize(40 + 255 * 4); }},
        {"core header at 16 bits", [](auto& d) { d = {12, 0, 0, 0, 8, 0, 4, 0, 1, 0, 16, 0}; d.resize(100); }},
    };
    // Without this check, a decoder that refused everything would pass all the cases below.
    ASSERT_FALSE(decodeDib(smallDib()).isNull());
    for (const auto& [what, change] : cases) {
        // Each case gets its own copy, so no change carries over into the next.
        std::vector<uint8_t> d = smallDib();
        change(d);
        EXPECT_TRUE(decodeDib(d).isNull()) << what;
    }
}

TEST(DecodeDib, RefusesMasksThatAreNotOneRunInsideThePixel)
{
    // The masks are red, green and blue. In the second row red and green share bit 11; in the
    // third, blue gives up bit 0 to red, so the split run is the only thing wrong.
    const std::vector<std::array<uint32_t, 3>> bad = {
        {0, 0x07E0, 0x001F},           // empty
        {0xF800, 0x0FE0, 0x001F},      // overlapping
        {0xF801, 0x07E0, 0x001E},      // not one run
        {0x1F800, 0x07E0, 0x001F},     // above 16 bits
    };
    for (const auto& masks : bad) {
        std::vector<uint8_t> d = smallDib(4, 16, 3);
        // With compression 3 the three 4-byte masks sit between the header and the pixels, so room
        // is made at offset 40.
        d.insert(d.begin() + 40, 12, 0);
        for (size_t i = 0; i < 3; ++i)
            set32(d, 40 + 4 * i, masks[i]);
        EXPECT_TRUE(decodeDib(d).isNull()) << std::hex << masks[0] << " " << masks[1] << " " << masks[2];
    }
    // At 32 bits a mask may reach the top bit; these fill the upper three bytes and leave the
    // lowest unused.
    std::vector<uint8_t> d = smallDib(4, 32, 3);
    d.insert(d.begin() + 40, 12, 0);
    set32(d, 40, 0xFF000000);
    set32(d, 44, 0x00FF0000);
    set32(d, 48, 0x0000FF00);
    EXPECT_FALSE(decodeDib(d).isNull());
}

// Pixels that name a colour the table does not hold show black, as the
// table is filled up to its full size.
TEST(DecodeDib, IndexesPastAShortColourTableShowBlack)
{
    std::vector<uint8_t> d(40, 0);
    set32(d, 0, 40);
    set32(d, 4, 2);
    set32(d, 8, 1);
    set16(d, 12, 1);
    set16(d, 14, 8);
    set32(d, 32, 1);  // one colour stored
    // A table entry is stored as blue, green, red and a spare byte, so 10 20 30 00 becomes
    // 0xFF302010.
    for (uint8_t v : {0x10, 0x20, 0x30, 0x00})
        d.push_back(v);
    for (uint8_t v : {0, 200, 0, 0})  // index 0, index 200, padding
        d.push_back(v);
    const QImage image = decodeDib(d);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(hex(image.pixel(0, 0)), hex(0xFF302010));
    EXPECT_EQ(hex(image.pixel(1, 0)), hex(0xFF000000));
}

}  // namespace
}  // namespace acesup
