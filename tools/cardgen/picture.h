// Card pictures as the generator holds them, and their BMP encoding.
#pragma once

#include <cstdint>
#include <initializer_list>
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

// One card picture. Indexed pictures (1 or 4 bits) hold palette indices in
// `pixels`; 24-bit pictures hold 0xRRGGBB values.
struct Picture {
    std::string name;
    HeaderKind header = HeaderKind::Core;
    int bitsPerPixel = 1;
    std::vector<Rgb> palette;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(CardWidth * CardHeight, 0);

    uint32_t at(int x, int y) const { return pixels[size_t(y * CardWidth + x)]; }
    void set(int x, int y, uint32_t v)
    {
        if (x >= 0 && y >= 0 && x < CardWidth && y < CardHeight)
            pixels[size_t(y * CardWidth + x)] = v;
    }
    void fill(uint32_t v) { pixels.assign(pixels.size(), v); }
    void fillRect(int x, int y, int w, int h, uint32_t v);
    void frameRect(int x, int y, int w, int h, uint32_t v);
    Rgb colourAt(int x, int y) const;
};

// The whole BMP file: 14-byte file header, DIB header, colour table, pixel
// rows bottom row first, each padded to 4 bytes, uncompressed.
std::vector<uint8_t> encodeBmp(const Picture& p);

// A small hand-drawn shape, one string per row. '.' and ' ' are empty cells;
// any other character is a pixel whose meaning the caller gives.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::initializer_list<const char*> rows);
    Sprite(int width, int height) : width_(width), height_(height), cells_(size_t(width * height), '.') {}

    int width() const { return width_; }
    int height() const { return height_; }
    char at(int x, int y) const { return cells_[size_t(y * width_ + x)]; }
    void put(int x, int y, char c)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) cells_[size_t(y * width_ + x)] = c;
    }
    bool filled(int x, int y) const { return at(x, y) != '.'; }
    Sprite rotated180() const;
    Sprite mirrored() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<char> cells_;
};

// Draws every filled cell of `s` with its top-left corner at (x, y).
void stamp(Picture& p, const Sprite& s, int x, int y, uint32_t value);

// Card positions turned half way round the card's centre.
inline int turnedX(int x, int width) { return CardWidth - x - width; }
inline int turnedY(int y, int height) { return CardHeight - y - height; }

}  // namespace acesup::cardgen
