// The program's own card pictures: every 1x bitmap is embedded under its name
// in the exact form its kind calls for, every picture is embedded again drawn
// at 2x and 3x, and the generator in tools/cardgen reproduces the committed
// files.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>

#include "images/card_images.h"
#include "tests/support/files.h"
#include "tests/support/little_endian.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Table { BlackWhite, RedWhite, Sixteen, None };

struct Format {
    std::string name;
    uint32_t headerSize;  // 12 core, 40 info
    int bitsPerPixel;
    Table table;
};

// One row per picture, from the rules: black suits' Ace to Ten and CARD00 are
// 1-bit core black/white; red suits' Ace to Ten 1-bit info red/white; courts
// and the two markers 4-bit core; the backs 24-bit info.
std::vector<Format> allFormats()
{
    std::vector<Format> all = {
        {"CARD00", 12, 1, Table::BlackWhite},
        {"CARD01", 12, 4, Table::Sixteen},
        {"CARD02", 12, 4, Table::Sixteen},
    };
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 0; rank <= 12; ++rank) {
            char name[8];
            std::snprintf(name, sizeof name, "CARD%d%X", suit, rank);
            const bool red = suit == 2 || suit == 3;
            if (rank >= 10)
                all.push_back({name, 12, 4, Table::Sixteen});
            else if (red)
                all.push_back({name, 40, 1, Table::RedWhite});
            else
                all.push_back({name, 12, 1, Table::BlackWhite});
        }
    for (int back = 0; back < 12; ++back) all.push_back({"BACK" + std::to_string(back), 40, 24, Table::None});
    return all;
}

using acesup::fileContents;
using acesup::bytes::get16;
using acesup::bytes::get32;

// The colour entry `i` of the table as 0xRRGGBB.
uint32_t entry(const QByteArray& b, uint32_t headerSize, int i)
{
    const int at = 14 + int(headerSize) + i * (headerSize == 12 ? 3 : 4);
    return acesup::bytes::get24(b, size_t(at));
}

void expectExactForm(const QByteArray& b, const Format& f)
{
    ASSERT_GE(b.size(), 14 + 12);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(get32(b, 2), uint32_t(b.size()));
    ASSERT_EQ(get32(b, 14), f.headerSize);
    const bool core = f.headerSize == 12;
    const uint32_t width = core ? get16(b, 18) : get32(b, 18);
    const uint32_t height = core ? get16(b, 20) : get32(b, 22);  // positive: bottom row first
    const uint32_t planes = get16(b, core ? 22 : 26);
    const uint32_t bpp = get16(b, core ? 24 : 28);
    EXPECT_EQ(width, 71u);
    EXPECT_EQ(height, 96u);
    EXPECT_EQ(planes, 1u);
    ASSERT_EQ(bpp, uint32_t(f.bitsPerPixel));
    if (!core) {
        EXPECT_EQ(get32(b, 30), 0u) << "compression";
        const uint32_t used = get32(b, 46);
        EXPECT_TRUE(used == 0 || used == (f.bitsPerPixel < 24 ? 1u << f.bitsPerPixel : 0u)) << used;
    }
    const int entries = f.bitsPerPixel == 24 ? 0 : 1 << f.bitsPerPixel;
    const uint32_t tableBytes = uint32_t(entries * (core ? 3 : 4));
    const uint32_t stride = (71u * uint32_t(f.bitsPerPixel) + 31) / 32 * 4;
    EXPECT_EQ(get32(b, 10), 14 + f.headerSize + tableBytes) << "pixel offset";
    EXPECT_EQ(uint32_t(b.size()), 14 + f.headerSize + tableBytes + stride * 96);
    if (f.table == Table::BlackWhite || f.table == Table::RedWhite) {
        EXPECT_EQ(entry(b, f.headerSize, 0), f.table == Table::BlackWhite ? 0x000000u : 0xFF0000u);
        EXPECT_EQ(entry(b, f.headerSize, 1), 0xFFFFFFu);
    }
}

TEST(CardBitmaps, EveryPictureIsEmbeddedUnderItsNameInItsExactForm)
{
    for (const Format& f : allFormats()) {
        SCOPED_TRACE(f.name);
        const QString path = ":/cards/" + QString::fromStdString(f.name) + ".bmp";
        ASSERT_TRUE(QFile::exists(path));
        const QByteArray bytes = fileContents(path);
        expectExactForm(bytes, f);
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes, "BMP"));
        EXPECT_EQ(image.size(), QSize(71, 96));
    }
}

// The 8-connected parts of the ink (the border's colour) among the rows a
// covered card shows, below the border: rows 1 to 15, and the rows below
// that a part reaching into them continues into.
std::vector<QRect> indexParts(const QImage& face, std::vector<std::vector<QPoint>>* pixels)
{
    const QRgb ink = face.pixel(0, 0);
    std::vector<std::vector<bool>> seen(96, std::vector<bool>(71, false));
    std::vector<QRect> parts;
    for (int y = 1; y <= 15; ++y)
        for (int x = 1; x < 70; ++x) {
            if (seen[y][x] || face.pixel(x, y) != ink)
                continue;
            std::vector<QPoint> todo{{x, y}}, part;
            seen[y][x] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                part.push_back(p);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (q.x() < 1 || q.x() > 69 || q.y() < 1 || q.y() > 94 || seen[q.y()][q.x()] ||
                            face.pixel(q) != ink)
                            continue;
                        seen[q.y()][q.x()] = true;
                        todo.push_back(q);
                    }
            }
            QRect box;
            for (const QPoint& p : part)
                box |= QRect(p, QSize(1, 1));
            parts.push_back(box);
            if (pixels)
                pixels->push_back(part);
        }
    return parts;
}

// Runs of ink along each row of a part, top row first.
std::vector<int> runsPerRow(const std::vector<QPoint>& part, const QRect& box)
{
    std::vector<std::vector<bool>> on(size_t(box.height()), std::vector<bool>(size_t(box.width()), false));
    for (const QPoint& p : part)
        on[size_t(p.y() - box.top())][size_t(p.x() - box.left())] = true;
    std::vector<int> runs;
    for (const auto& row : on) {
        int n = 0;
        for (size_t x = 0; x < row.size(); ++x)
            n += row[x] && (x == 0 || !row[x - 1]);
        runs.push_back(n);
    }
    return runs;
}

// A covered card shows its top 16 rows: the rank (at least 9 pixels high)
// and beside it the suit sign (at least 7) lie wholly in rows 1 to 15, and
// the bottom corner holds the same turned round. The 1x signs keep their
// forms: the club's three lobes and round top, the spade's point, the
// heart's two lobes, the diamond's points.
TEST(CardBitmaps, CornerIndexReadsOnTheStripACoveredCardShows)
{
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 0; rank <= 12; ++rank) {
            char name[8];
            std::snprintf(name, sizeof name, "CARD%d%X", suit, rank);
            SCOPED_TRACE(name);
            const QImage face = QImage(QStringLiteral(":/cards/%1.bmp").arg(name)).convertToFormat(QImage::Format_RGB32);
            std::vector<std::vector<QPoint>> pixels;
            const std::vector<QRect> parts = indexParts(face, &pixels);
            ASSERT_GE(parts.size(), 2u);
            size_t sign = 0;
            QRect rankBox;
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_LE(parts[i].bottom(), 15) << "reaches below the strip";
                if (parts[i].left() > parts[sign].left())
                    sign = i;
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                if (i != sign)
                    rankBox |= parts[i];
            }
            EXPECT_GE(rankBox.height(), 9);
            EXPECT_GE(parts[sign].height(), 7);
            EXPECT_LT(rankBox.right(), parts[sign].left()) << "the sign stands beside the rank";
            QTransform half;
            half.rotate(180);
            EXPECT_EQ(face.copy(0, 80, 71, 16), face.copy(0, 0, 71, 16).transformed(half));

            const std::vector<int> runs = runsPerRow(pixels[sign], parts[sign]);
            const int widestRow = *std::max_element(runs.begin(), runs.end());
            int topWidth = 0, bottomWidth = 0;
            for (const QPoint& p : pixels[sign]) {
                topWidth += p.y() == parts[sign].top();
                bottomWidth += p.y() == parts[sign].bottom();
            }
            switch (suit) {
            case 1:  // clubs
                EXPECT_GE(topWidth, 3);
                EXPECT_EQ(widestRow, 3) << "three lobes side by side";
                break;
            case 2:  // diamonds
                EXPECT_EQ(topWidth, 1);
                EXPECT_EQ(bottomWidth, 1);
                EXPECT_EQ(widestRow, 1);
                break;
            case 3:  // hearts
                EXPECT_EQ(runs.front(), 2) << "two lobes";
                EXPECT_EQ(bottomWidth, 1);
                break;
            default:  // spades
                EXPECT_EQ(topWidth, 1) << "a point";
                EXPECT_LT(widestRow, 3);
            }
        }
}

// The larger sets are readable once registered, as the program does when a
// screen first needs them.
QString picturePath(const std::string& name, int ratio)
{
    if (ratio == 1)
        return ":/cards/" + QString::fromStdString(name) + ".bmp";
    EXPECT_TRUE(acesup::registerCardPictures(ratio));
    return QStringLiteral(":/cards-%1x/").arg(ratio) + QString::fromStdString(name) + ".png";
}

// Opaque pixels of the card's size times the ratio, with no picture in them
// that the 1x form would not allow (no alpha, 8 bits a channel).
TEST(CardBitmaps, EveryPictureIsEmbeddedAgainAtTwoAndThreeTimesTheSize)
{
    for (int ratio : {2, 3}) {
        for (const Format& f : allFormats()) {
            SCOPED_TRACE(f.name + " at " + std::to_string(ratio) + "x");
            QImage image;
            ASSERT_TRUE(image.load(picturePath(f.name, ratio), "PNG"));
            EXPECT_EQ(image.size(), QSize(71 * ratio, 96 * ratio));
            EXPECT_FALSE(image.hasAlphaChannel());
        }
    }
}

QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

int64_t difference(const QImage& a, const QImage& b)
{
    int64_t sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

// The larger pictures are drawn afresh, not scaled, so they differ from the
// 1x pixels; but each, brought down to 71 x 96, is nearer its own 1x picture
// than any other: no name points at the wrong card.
TEST(CardBitmaps, LargerPicturesShowTheSameCardsAsTheOneTimesPictures)
{
    const std::vector<Format> all = allFormats();
    std::vector<QImage> oneX;
    for (const Format& f : all) oneX.push_back(rgb(QImage(picturePath(f.name, 1))));
    for (int ratio : {2, 3}) {
        for (size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i].name + " at " + std::to_string(ratio) + "x");
            const QImage large = rgb(QImage(picturePath(all[i].name, ratio)));
            ASSERT_FALSE(large.isNull());
            const QImage small = large.scaled(71, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_NE(large, rgb(oneX[i].scaled(large.size())));  // not the 1x pixels made bigger
            const int64_t own = difference(small, oneX[i]);
            for (size_t j = 0; j < all.size(); ++j) {
                if (j != i) {
                    EXPECT_LT(own, difference(small, oneX[j])) << "nearer " << all[j].name;
                }
            }
        }
    }
}

// The pictures are the generator's: BMP files byte for byte, the PNG files
// pixel for pixel (their compressed bytes are the PNG library's business).
TEST(CardBitmaps, GeneratorReproducesTheCommittedFiles)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_EQ(QProcess::execute(QStringLiteral(CARDGEN_PATH), {out.path()}), 0);

    for (int ratio : {1, 2, 3}) {
        const QString folder = ratio == 1 ? QStringLiteral("cards") : QStringLiteral("cards-%1x").arg(ratio);
        const QDir generated(out.filePath(folder));
        const QDir committed(QStringLiteral(ACESUP_SOURCE_DIR "/resources/") + folder);
        const QStringList pattern = {ratio == 1 ? "*.bmp" : "*.png"};
        EXPECT_EQ(generated.entryList(pattern, QDir::Files).size(), 67);
        EXPECT_EQ(committed.entryList(pattern, QDir::Files).size(), 67);
        for (const Format& f : allFormats()) {
            SCOPED_TRACE(f.name + " in " + folder.toStdString());
            const QString file = QString::fromStdString(f.name) + (ratio == 1 ? ".bmp" : ".png");
            const QByteArray made = fileContents(generated.filePath(file));
            ASSERT_FALSE(made.isEmpty());
            if (ratio == 1)
                EXPECT_TRUE(made == fileContents(committed.filePath(file))) << "regenerate with tools/regen-cards.sh";
            else
                EXPECT_TRUE(QImage::fromData(made) == QImage(committed.filePath(file)))
                    << "regenerate with tools/regen-cards.sh";
        }
    }
}

}  // namespace
