// Card pictures as the generator holds them, and their BMP encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace acesup::cardgen {

constexpr int CardWidth = 71;
constexpr int CardHeight = 96;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The two DIB header kinds: 12-byte core header (3-byte colour entries) or
// 40-byte info header (4-byte colour entries).
enum class HeaderKind { Core, Info };

// One card picture at a whole scale of the 71 x 96 card. Indexed pictures
// (1 or 4 bits, 1x only) hold palette indices in `pixels`; 24-bit pictures
// hold 0xRRGGBB values. The 1x pictures become BMP files, the larger ones PNG.
struct Picture {
    std::string name;
    int scale = 1;
    int width = CardWidth;
    int height = CardHeight;
    HeaderKind header = HeaderKind::Core;
    int bitsPerPixel = 1;
    std::vector<Rgb> palette;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(CardWidth * CardHeight, 0);

    // A blank 24-bit picture at this scale.
    static Picture rgb(std::string name, int scale);

    uint32_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
    void set(int x, int y, uint32_t v)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y * width + x)] = v;
    }
    void fill(uint32_t v) { pixels.assign(pixels.size(), v); }
    void fillRect(int x, int y, int w, int h, uint32_t v);
    void frameRect(int x, int y, int w, int h, uint32_t v);
    Rgb colourAt(int x, int y) const;
};

// The whole BMP file of a 1x picture: 14-byte file header, DIB header, colour
// table, pixel rows bottom row first, each padded to 4 bytes, uncompressed.
std::vector<uint8_t> encodeBmp(const Picture& p);

}  // namespace acesup::cardgen
