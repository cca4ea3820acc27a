// cardgen: draws the program's own card pictures at 1x, 2x and 3x and writes
// them into a resources folder: cards/*.bmp (1x, the bitmaps of record),
// cards-2x/*.png and cards-3x/*.png (for screens of that pixel ratio);
// optionally a contact sheet of the 1x and 2x pictures side by side.
//
//   cardgen <resources-dir> [<contact-sheet.png>]

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

#include "tools/cardgen/cards.h"

using namespace acesup::cardgen;

namespace {

QImage toImage(const Picture& p)
{
    QImage img(p.width, p.height, QImage::Format_RGB888);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Rgb c = p.colourAt(x, y);
            img.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return img;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size() && f.flush();
}

QByteArray fileBytes(const Picture& p)
{
    if (p.scale == 1) {
        const std::vector<uint8_t> bmp = encodeBmp(p);
        return QByteArray(reinterpret_cast<const char*>(bmp.data()), qsizetype(bmp.size()));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    toImage(p).save(&buffer, "PNG", 0);  // 0: the strongest compression
    return png;
}

QString folderOf(int scale)
{
    return scale == 1 ? QStringLiteral("cards") : QStringLiteral("cards-%1x").arg(scale);
}

// Faces in rows by suit and columns by rank, then the backs, then the
// markers; each picture as its 1x pixels doubled beside its 2x drawing.
bool writeContactSheet(const QString& path, const std::vector<Picture>& oneX, const std::vector<Picture>& twoX)
{
    constexpr int Gap = 12, Pair = 4, Columns = 13, Rows = 6;
    constexpr int W = CardWidth * 2, H = CardHeight * 2;
    constexpr int CellW = 2 * W + Pair + Gap, CellH = H + Gap;
    QImage sheet(Gap + Columns * CellW, Gap + Rows * CellH, QImage::Format_RGB32);
    sheet.fill(QColor(0, 128, 0));
    QPainter painter(&sheet);
    int face = 0, back = 0, marker = 0;
    for (size_t i = 0; i < oneX.size(); ++i) {
        const std::string& name = oneX[i].name;
        int row, column;
        if (name.starts_with("BACK")) {
            row = 4;
            column = back++;
        } else if (name[4] == '0') {
            row = 5;
            column = marker++;
        } else {
            row = face / 13;
            column = face % 13;
            ++face;
        }
        const int x = Gap + column * CellW, y = Gap + row * CellH;
        painter.drawImage(x, y, toImage(oneX[i]).scaled(W, H));
        painter.drawImage(x + W + Pair, y, toImage(twoX[i]));
    }
    painter.end();
    return sheet.save(path, "PNG", 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: cardgen <resources-dir> [<contact-sheet.png>]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::vector<std::vector<Picture>> sets;
    try {
        for (int scale = 1; scale <= 3; ++scale) {
            const QString folder = out.filePath(folderOf(scale));
            if (!QDir().mkpath(folder)) {
                std::fprintf(stderr, "cardgen: cannot create %s\n", qPrintable(folder));
                return 1;
            }
            sets.push_back(allPictures(scale));
            for (const Picture& p : sets.back()) {
                const QString path =
                    QDir(folder).filePath(QString::fromStdString(p.name) + (scale == 1 ? ".bmp" : ".png"));
                if (!writeFile(path, fileBytes(p))) {
                    std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(path));
                    return 1;
                }
            }
        }
    } catch (const std::exception& e) {  // a drawing that does not fit its rules
        std::fprintf(stderr, "cardgen: %s\n", e.what());
        return 1;
    }
    if (argc == 3 && !writeContactSheet(QString::fromLocal8Bit(argv[2]), sets[0], sets[1])) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
