#include "images/dib.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace acesup {

namespace {

// Header sizes: core (16-bit sizes, 3-byte colours), info, and the info
// variants that carry masks (52, 56) and colour-space data (108, 124).
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t MaskedHeaderSize = 52;  // first size with the three masks inside
constexpr uint32_t HeaderSizes[] = {CoreHeaderSize, InfoHeaderSize, MaskedHeaderSize, 56, 108, 124};

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiRle8 = 1;
constexpr uint32_t BiRle4 = 2;
constexpr uint32_t BiBitfields = 3;

constexpr int64_t MaxDimension = 4096;
constexpr size_t FileHeaderSize = 14;
constexpr size_t MasksSize = 12;

struct DibHeader {
    uint32_t size = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative: top row first
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = BiRgb;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
};

uint16_t u16(std::span<const uint8_t> d, size_t o) { return uint16_t(d[o] | d[o + 1] << 8); }
uint32_t u32(std::span<const uint8_t> d, size_t o) { return uint32_t(u16(d, o)) | uint32_t(u16(d, o + 2)) << 16; }

void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x);
    put16(v, x >> 16);
}

bool readHeader(std::span<const uint8_t> dib, DibHeader& h)
{
    if (dib.size() < 4)
        return false;
    h.size = u32(dib, 0);
    if (std::find(std::begin(HeaderSizes), std::end(HeaderSizes), h.size) == std::end(HeaderSizes) ||
        dib.size() < h.size)
        return false;
    if (h.size == CoreHeaderSize) {
        h.width = u16(dib, 4);
        h.height = u16(dib, 6);
        h.planes = u16(dib, 8);
        h.bitCount = u16(dib, 10);
        return h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24;
    }
    h.width = int32_t(u32(dib, 4));
    h.height = int32_t(u32(dib, 8));
    h.planes = u16(dib, 12);
    h.bitCount = u16(dib, 14);
    h.compression = u32(dib, 16);
    h.sizeImage = u32(dib, 20);
    h.colorsUsed = u32(dib, 32);
    return true;
}

bool sane(const DibHeader& h)
{
    if (h.width <= 0 || h.width > MaxDimension || h.height == 0 || std::abs(h.height) > MaxDimension ||
        h.planes != 1)
        return false;
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    switch (h.compression) {
    case BiRgb: return true;
    // Run-length pixels are always stored bottom row first.
    case BiRle8: return h.bitCount == 8 && h.height > 0;
    case BiRle4: return h.bitCount == 4 && h.height > 0;
    case BiBitfields: return h.bitCount == 16 || h.bitCount == 32;
    default: return false;
    }
}

// One run of set bits, inside the pixel.
bool validMask(uint32_t m, int bitCount)
{
    if (m == 0 || (bitCount < 32 && (m >> bitCount) != 0))
        return false;
    const uint32_t low = m & (~m + 1);  // lowest set bit
    const uint32_t run = m + low;       // carries out of the run: zero or a single bit above it
    return (run & (run - 1)) == 0;
}

bool validMasks(const std::array<uint32_t, 3>& m, int bitCount)
{
    for (uint32_t x : m)
        if (!validMask(x, bitCount))
            return false;
    return (m[0] & m[1]) == 0 && (m[0] & m[2]) == 0 && (m[1] & m[2]) == 0;
}

}  // namespace

// Qt's BMP reader takes only some of these layouts, and skips no colour table
// ahead of 16 to 32-bit pixels unless a file header says where the pixels
// start. So every DIB is rewritten into one plain layout for it: file header,
// 40-byte info header, masks, a full colour table of 4-byte entries, pixels.
QImage decodeDib(std::span<const uint8_t> dib)
{
    DibHeader h;
    if (!readHeader(dib, h) || !sane(h))
        return {};
    size_t pos = h.size;

    std::array<uint32_t, 3> masks{};
    if (h.compression == BiBitfields) {
        const size_t at = h.size == InfoHeaderSize ? pos : InfoHeaderSize;
        if (dib.size() < at + MasksSize)
            return {};
        for (size_t i = 0; i < 3; ++i)
            masks[i] = u32(dib, at + 4 * i);
        if (!validMasks(masks, h.bitCount))
            return {};
        if (h.size == InfoHeaderSize)
            pos += MasksSize;
    }

    // Up to 8 bits the table is full unless a count is given; above, a
    // count means a table the pixels do not use, which is skipped.
    const uint64_t tableSize = h.bitCount <= 8 ? uint64_t(1) << h.bitCount : 0;
    const uint64_t stored = h.bitCount <= 8 && h.colorsUsed == 0 ? tableSize : h.colorsUsed;
    if (stored > tableSize && h.bitCount <= 8)
        return {};
    const size_t entrySize = h.size == CoreHeaderSize ? 3 : 4;
    if (stored > (dib.size() - pos) / entrySize)
        return {};
    const size_t table = pos;
    pos += size_t(stored) * entrySize;

    uint64_t pixelBytes = dib.size() - pos;
    if (h.compression == BiRle8 || h.compression == BiRle4) {
        if (h.sizeImage != 0 && h.sizeImage < pixelBytes)
            pixelBytes = h.sizeImage;
        if (pixelBytes == 0)
            return {};
    } else {
        const uint64_t rowBytes = (uint64_t(h.width) * h.bitCount + 31) / 32 * 4;
        const uint64_t needed = rowBytes * uint64_t(std::abs(h.height));
        if (needed > pixelBytes)
            return {};
        pixelBytes = needed;
    }

    const size_t offBits = FileHeaderSize + InfoHeaderSize + (h.compression == BiBitfields ? MasksSize : 0) +
                           size_t(tableSize) * 4;
    std::vector<uint8_t> bmp;
    bmp.reserve(offBits + pixelBytes);
    bmp.push_back('B');
    bmp.push_back('M');
    put32(bmp, uint32_t(offBits + pixelBytes));
    put32(bmp, 0);
    put32(bmp, uint32_t(offBits));
    put32(bmp, InfoHeaderSize);
    put32(bmp, uint32_t(h.width));
    put32(bmp, uint32_t(int32_t(h.height)));
    put16(bmp, 1);
    put16(bmp, h.bitCount);
    put32(bmp, h.compression);
    put32(bmp, uint32_t(pixelBytes));
    put32(bmp, 0);
    put32(bmp, 0);
    put32(bmp, uint32_t(tableSize));
    put32(bmp, 0);
    if (h.compression == BiBitfields)
        for (uint32_t m : masks)
            put32(bmp, m);
    // Indexes past the stored colours show black rather than reading past the table.
    for (uint64_t i = 0; i < tableSize; ++i) {
        const size_t e = table + size_t(i) * entrySize;
        const bool present = i < stored;
        bmp.push_back(present ? dib[e] : 0);
        bmp.push_back(present ? dib[e + 1] : 0);
        bmp.push_back(present ? dib[e + 2] : 0);
        bmp.push_back(0);
    }
    bmp.insert(bmp.end(), dib.begin() + pos, dib.begin() + pos + size_t(pixelBytes));

    QImage image;
    if (!image.loadFromData(bmp.data(), int(bmp.size()), "BMP"))
        return {};
    return image;
}

}  // namespace acesup
