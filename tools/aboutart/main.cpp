// aboutart: draws the program's icon and the About box banner.
//   aboutart <resources-dir>
// writes icon/acesup-<size>.png for each icon size and about/banner.bmp.
#include "art.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <array>
#include <cstdio>

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, while the failures further down exit with 1, so a calling script
    // can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: aboutart <resources-dir>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    // The folders must come first, because saving a picture does not create them. mkpath also
    // succeeds when a folder already exists, so the tool can run again over earlier output.
    for (const char* folder : {"icon", "about"}) {
        if (!resources.mkpath(QString::fromLatin1(folder))) {
            std::fprintf(stderr, "aboutart: cannot create %s/%s\n", argv[1], folder);
            return 1;
        }
    }

    // The first size that fails ends the run, leaving the smaller icons already written and the
    // banner undrawn.
    for (int size : std::array{16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = resources.filePath(QStringLiteral("icon/acesup-%1.png").arg(size));
        if (!aboutart::drawIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "aboutart: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    const QString bannerPath = resources.filePath(QStringLiteral("about/banner.bmp"));
    QString error;
    if (!aboutart::writeIndexedBmp(aboutart::drawBanner(), bannerPath, error)) {
        std::fprintf(stderr, "aboutart: cannot write %s: %s\n", qPrintable(bannerPath), qPrintable(error));
        return 1;
    }
    return 0;
}
