// The pictures this tool makes and the one file format it writes itself.
#pragma once

#include <QImage>
#include <QString>

namespace aboutart {

// The program's icon at one size, with a transparent surround.
QImage drawIcon(int size);

// The About box banner, full colour, 528 x 374.
QImage drawBanner();

// Reduces the picture to its own 256-colour palette (median cut, then error
// diffusion) and writes it as an uncompressed 8-bit BMP. Returns false and
// fills error when the file cannot be written.
bool writeIndexedBmp(const QImage& picture, const QString& path, QString& error);

}  // namespace aboutart
