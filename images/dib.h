// Device-independent bitmaps as a deck library's bitmap resources hold them:
// a bitmap header, masks, colour table and pixels, with no file header.
#pragma once

#include <cstdint>
#include <span>

#include <QImage>

namespace acesup {

// Decodes one DIB. Accepts the 12-byte core header and the 40, 52, 56, 108
// and 124-byte info headers; 1, 4, 8, 16, 24 and 32 bits per pixel;
// uncompressed, RLE8, RLE4 and bit-field pixels; bottom-up and top-down rows.
// Returns a null image for anything else or for data that does not fit.
// Alpha is ignored, as it is when such a bitmap is drawn on a Windows screen.
QImage decodeDib(std::span<const uint8_t> dib);

}  // namespace acesup
