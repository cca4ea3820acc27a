// cardgen: draws the program's own card pictures and writes them as BMP
// files, optionally with a contact sheet of all of them at twice their size.
//
//   cardgen <output-dir> [<contact-sheet.png>]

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
    QImage img(CardWidth, CardHeight, QImage::Format_RGB32);
    for (int y = 0; y < CardHeight; ++y)
        for (int x = 0; x < CardWidth; ++x) {
            Rgb c = p.colourAt(x, y);
            img.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return img;
}

bool writeFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const qint64 n = f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return n == qint64(bytes.size()) && f.flush();
}

// Faces in rows by suit and columns by rank, then the backs, then the markers.
bool writeContactSheet(const QString& path, const std::vector<Picture>& pictures)
{
    constexpr int Scale = 2, Gap = 12, Columns = 13, Rows = 6;
    constexpr int CellW = CardWidth * Scale + Gap, CellH = CardHeight * Scale + Gap;
    QImage sheet(Gap + Columns * CellW, Gap + Rows * CellH, QImage::Format_RGB32);
    sheet.fill(QColor(0, 128, 0));
    QPainter painter(&sheet);
    int face = 0, back = 0, marker = 0;
    for (const Picture& p : pictures) {
        int row, column;
        if (p.name.starts_with("BACK")) {
            row = 4;
            column = back++;
        } else if (p.name[4] == '0') {
            row = 5;
            column = marker++;
        } else {
            row = face / 13;
            column = face % 13;
            ++face;
        }
        const QImage big = toImage(p).scaled(CardWidth * Scale, CardHeight * Scale);
        painter.drawImage(Gap + column * CellW, Gap + row * CellH, big);
    }
    painter.end();
    return sheet.save(path, "PNG", 0);  // 0: the strongest compression
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: cardgen <output-dir> [<contact-sheet.png>]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cardgen: cannot create %s\n", argv[1]);
        return 1;
    }
    std::vector<Picture> pictures;
    try {
        pictures = allPictures();
        for (const Picture& p : pictures) {
            const QString path = QDir(outDir).filePath(QString::fromStdString(p.name) + ".bmp");
            if (!writeFile(path, encodeBmp(p))) {
                std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    } catch (const std::exception& e) {  // a drawing that does not fit its rules
        std::fprintf(stderr, "cardgen: %s\n", e.what());
        return 1;
    }
    if (argc == 3 && !writeContactSheet(QString::fromLocal8Bit(argv[2]), pictures)) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
