/*
 * Fills and reads card pictures in memory and packs a 1x picture into the bytes of a BMP file.
 * encodeBmp checks size and palette first, then has pixelRows pack the pixels before any header is
 * written, since the header states the total length. Numbers go out low byte first through put16
 * and put32, as the format asks. A picture that fails the checks ends in std::logic_error.
 */
#include "tools/cardgen/picture.h"

#include <stdexcept>

namespace acesup::cardgen {

Picture Picture::rgb(std::string name, int scale)
{
    Picture p;
    p.name = std::move(name);
    p.scale = scale;
    p.width = CardWidth * scale;
    p.height = CardHeight * scale;
    p.header = HeaderKind::Info;
    p.bitsPerPixel = 24;
    // The default pixel list fits 1x only, so it is sized anew: scale 2 gives 142 x 192 = 27264
    // values. The palette stays empty, as encodeBmp demands of 24-bit pictures.
    p.pixels.assign(size_t(p.width * p.height), 0);
    return p;
}

void Picture::fillRect(int x, int y, int w, int h, uint32_t v)
{
    // set drops points outside the picture, so the rectangle may hang over an edge.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, v);
}

void Picture::frameRect(int x, int y, int w, int h, uint32_t v)
{
    fillRect(x, y, w, 1, v);
    fillRect(x, y + h - 1, w, 1, v);
    fillRect(x, y, 1, h, v);
    fillRect(x + w - 1, y, 1, h, v);
}

Rgb Picture::colourAt(int x, int y) const
{
    uint32_t v = at(x, y);
    if (bitsPerPixel == 24) return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return palette.at(v);
}

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<uint8_t> pixelRows(const Picture& p)
{
    const int bpp = p.bitsPerPixel;
    // Bits rounded up to whole 32-bit words, in bytes: 71 pixels take 12 bytes at 1 bit, 36 at 4
    // bits and 216 at 24.
    const size_t stride = size_t((CardWidth * bpp + 31) / 32 * 4);
    std::vector<uint8_t> rows(stride * CardHeight, 0);
    for (int y = 0; y < CardHeight; ++y) {
        uint8_t* row = rows.data() + stride * size_t(CardHeight - 1 - y);
        for (int x = 0; x < CardWidth; ++x) {
            uint32_t v = p.at(x, y);
            if (bpp == 24) {
                row[3 * x] = uint8_t(v);
                row[3 * x + 1] = uint8_t(v >> 8);
                row[3 * x + 2] = uint8_t(v >> 16);
            } else {
                // Leftmost pixel in the highest bits of its byte.
                int bit = x * bpp;
                int shift = 8 - bpp - bit % 8;
                // At 4 bits, pixel 0 shifts by 4 and pixel 1 by 0, sharing byte 0. The mask keeps
                // an index too large for its bits from spilling into its neighbour.
                row[bit / 8] = uint8_t(row[bit / 8] | (v & ((1u << bpp) - 1)) << shift);
            }
        }
    }
    return rows;
}

}  // namespace

std::vector<uint8_t> encodeBmp(const Picture& p)
{
    if (p.width != CardWidth || p.height != CardHeight) throw std::logic_error(p.name + ": BMP files are 1x");
    const bool core = p.header == HeaderKind::Core;
    const uint32_t headerSize = core ? 12 : 40;
    const size_t entries = p.bitsPerPixel == 24 ? 0 : size_t(1) << p.bitsPerPixel;
    // offBits counts on exactly this many entries; any other number would put the rows elsewhere
    // than the header says.
    if (p.palette.size() != entries) throw std::logic_error(p.name + ": palette size");
    const uint32_t tableSize = uint32_t(entries * (core ? 3 : 4));
    const std::vector<uint8_t> rows = pixelRows(p);
    const uint32_t offBits = 14 + headerSize + tableSize;

    std::vector<uint8_t> out;
    out.reserve(offBits + rows.size());
    out.push_back('B');
    out.push_back('M');
    put32(out, offBits + uint32_t(rows.size()));
    put32(out, 0);  // two reserved words
    put32(out, offBits);

    put32(out, headerSize);
    if (core) {
        put16(out, CardWidth);
        put16(out, CardHeight);
        put16(out, 1);
        put16(out, uint32_t(p.bitsPerPixel));
    } else {
        put32(out, CardWidth);
        put32(out, CardHeight);  // positive: bottom row first
        put16(out, 1);
        put16(out, uint32_t(p.bitsPerPixel));
        put32(out, 0);  // uncompressed
        put32(out, uint32_t(rows.size()));
        put32(out, 2835);  // 72 dots per inch, in pixels per metre
        put32(out, 2835);
        put32(out, 0);  // colours used: the full table
        put32(out, 0);  // all colours important
    }
    for (const Rgb& c : p.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

}  // namespace acesup::cardgen
