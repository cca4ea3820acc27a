// Our own 256-colour reduction, so that the banner's palette is chosen for
// its greens and golds rather than taken from a fixed colour cube.
#include "art.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace aboutart {

namespace {

struct Rgb {
    int r, g, b;
};

// One distinct colour, packed as 0xRRGGBB, and the number of pixels that have it.
struct ColourCount {
    uint32_t rgb;
    uint32_t count;
};

// Channel 0 is red, 1 green and 2 blue: for c = 1 the shift is 8, so 0x2E8E48 gives 0x8E.
int channel(uint32_t rgb, int c)
{
    return int(rgb >> (16 - 8 * c)) & 0xFF;
}

// A box of the colour histogram: a range of the colour list.
struct Box {
    // Half open: end is one past the last colour.
    size_t begin, end;
    uint64_t pixels = 0;
    int widest = 0;  // channel with the largest spread
    int spread = 0;
};

// Totals the pixels of the range and finds its widest channel. A tie goes to the earlier channel,
// and a range of one colour keeps spread 0.
Box describe(const std::vector<ColourCount>& colours, size_t begin, size_t end)
{
    Box box{begin, end};
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        box.pixels += colours[i].count;
        for (int c = 0; c < 3; ++c) {
            low[size_t(c)] = std::min(low[size_t(c)], channel(colours[i].rgb, c));
            high[size_t(c)] = std::max(high[size_t(c)], channel(colours[i].rgb, c));
        }
    }
    for (int c = 0; c < 3; ++c) {
        if (high[size_t(c)] - low[size_t(c)] > box.spread) {
            box.spread = high[size_t(c)] - low[size_t(c)];
            box.widest = c;
        }
    }
    return box;
}

// Starts with one box of all the colours and splits boxes until there are 256 or none can be
// split; each box then gives its average colour, weighted by pixels.
std::vector<Rgb> medianCutPalette(const QImage& picture)
{
    std::vector<uint32_t> all;
    all.reserve(size_t(picture.width()) * size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            all.push_back(picture.pixel(x, y) & 0xFFFFFF);
    // Sorting brings equal colours together, so one pass can count them.
    std::sort(all.begin(), all.end());
    std::vector<ColourCount> colours;
    for (uint32_t rgb : all) {
        if (colours.empty() || colours.back().rgb != rgb)
            colours.push_back({rgb, 0});
        ++colours.back().count;
    }

    std::vector<Box> boxes = {describe(colours, 0, colours.size())};
    while (boxes.size() < 256) {
        // Split the box where the most pixels sit across the widest spread.
        size_t pick = boxes.size();
        // A box of one colour is never picked, so pick stays at boxes.size() when nothing is left
        // to split.
        double best = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const double score = double(boxes[i].spread) * double(boxes[i].pixels);
            if (boxes[i].end - boxes[i].begin > 1 && score > best) {
                best = score;
                pick = i;
            }
        }
        if (pick == boxes.size())
            break;
        const Box box = boxes[pick];
        const int c = box.widest;
        // Only this box's range is reordered, so the ranges of the other boxes stay valid. Equal
        // channel values fall back to the whole colour, which makes the order, and so the palette,
        // repeatable.
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [c](const ColourCount& a, const ColourCount& b) {
                      const int ka = channel(a.rgb, c), kb = channel(b.rgb, c);
                      return ka != kb ? ka < kb : a.rgb < b.rgb;
                  });
        uint64_t seen = 0;
        size_t cut = box.begin + 1;
        // Cuts after the colour that brings the count to half the pixels. The loop stops short of
        // the last colour, so both parts keep at least one: counts 1, 1, 1, 5 never reach half in
        // time and are cut before the 5.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            seen += colours[i].count;
            cut = i + 1;
            if (seen * 2 >= box.pixels)
                break;
        }
        boxes[pick] = describe(colours, box.begin, cut);
        boxes.push_back(describe(colours, cut, box.end));
    }

    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        std::array<uint64_t, 3> sum{};
        for (size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[size_t(c)] += uint64_t(channel(colours[i].rgb, c)) * colours[i].count;
        // Adding half the divisor rounds to the nearest value: a sum of 11 over 4 pixels gives 13
        // / 4 = 3.
        palette.push_back({int((sum[0] + box.pixels / 2) / box.pixels),
                           int((sum[1] + box.pixels / 2) / box.pixels),
                           int((sum[2] + box.pixels / 2) / box.pixels)});
    }
    // The file has a fixed table of 256 entries, so a picture with fewer colours is filled up with
    // black.
    while (palette.size() < 256)
        palette.push_back({0, 0, 0});
    return palette;
}

// Squared distance with green weighted most and red least. Ties go to the lowest index, and the
// index fits a byte because the palette has 256 entries.
uint8_t nearest(const std::vector<Rgb>& palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
        const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return uint8_t(best);
}

// Floyd-Steinberg error diffusion onto the palette; errors kept in sixteenths.
std::vector<uint8_t> ditherToPalette(const QImage& picture, const std::vector<Rgb>& palette)
{
    const int w = picture.width(), h = picture.height();
    std::vector<uint8_t> indices(size_t(w) * size_t(h));
    // Pixel x has its errors in cell x + 1. The spare cell at each end takes what falls off the
    // picture's sides, so the edges need no checks.
    std::vector<std::array<int, 3>> current(size_t(w) + 2), next(size_t(w) + 2);
    for (int y = 0; y < h; ++y) {
        // After the swap below, next still holds the errors of a row already done.
        std::fill(next.begin(), next.end(), std::array<int, 3>{});
        for (int x = 0; x < w; ++x) {
            const QRgb source = picture.pixel(x, y);
            const std::array<int, 3> wanted = {
                std::clamp(qRed(source) + current[size_t(x) + 1][0] / 16, 0, 255),
                std::clamp(qGreen(source) + current[size_t(x) + 1][1] / 16, 0, 255),
                std::clamp(qBlue(source) + current[size_t(x) + 1][2] / 16, 0, 255)};
            const uint8_t index = nearest(palette, wanted[0], wanted[1], wanted[2]);
            indices[size_t(y) * size_t(w) + size_t(x)] = index;
            const std::array<int, 3> got = {palette[index].r, palette[index].g, palette[index].b};
            for (size_t c = 0; c < 3; ++c) {
                // Measured from the clamped value, so error that would push a channel outside 0 to
                // 255 is dropped, not carried on.
                const int error = wanted[c] - got[c];
                // The shares 7, 3, 5 and 1 add up to 16, the divisor used above. An error of 10
                // leaves 70 for the right-hand neighbour, which adds 70 / 16 = 4.
                current[size_t(x) + 2][c] += error * 7;
                next[size_t(x)][c] += error * 3;
                next[size_t(x) + 1][c] += error * 5;
                next[size_t(x) + 2][c] += error * 1;
            }
        }
        std::swap(current, next);
    }
    return indices;
}

// Shifts out the low byte first, whatever the byte order of the machine: 1078 in 4 bytes becomes
// 36 04 00 00 in hex.
void putLittleEndian(std::vector<char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Both reduction steps read the same RGB32 copy. The whole file is built in memory before the path
// is opened, and error is set only on failure.
bool writeIndexedBmp(const QImage& picture, const QString& path, QString& error)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<Rgb> palette = medianCutPalette(rgb);
    const std::vector<uint8_t> indices = ditherToPalette(rgb, palette);

    const auto width = uint32_t(rgb.width());
    const auto height = uint32_t(rgb.height());
    // BMP rows are padded to a multiple of 4 bytes: a width of 527 gives 530 / 4 * 4 = 528.
    const uint32_t stride = (width + 3) / 4 * 4;
    // File header, info header and palette: 1078 bytes before the first pixel.
    const uint32_t pixelOffset = 14 + 40 + 256 * 4;
    const uint32_t pixelBytes = stride * height;

    std::vector<char> out;
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, pixelOffset + pixelBytes, 4);
    // Two reserved 16-bit fields, written as one.
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, pixelOffset, 4);
    putLittleEndian(out, 40, 4);  // info header size
    putLittleEndian(out, width, 4);
    putLittleEndian(out, height, 4);  // positive: rows stored bottom first
    putLittleEndian(out, 1, 2);       // planes
    putLittleEndian(out, 8, 2);       // bits per pixel
    putLittleEndian(out, 0, 4);       // no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4);  // 72 dpi
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 256, 4);  // colours used
    putLittleEndian(out, 0, 4);    // all colours important
    // BMP palette entries run blue, green, red and then a zero byte.
    for (const Rgb& c : palette) {
        out.push_back(char(c.b));
        out.push_back(char(c.g));
        out.push_back(char(c.r));
        out.push_back(0);
    }
    // The test comes before the decrement, so the unsigned row counts from height - 1 down to 0
    // and stops without wrapping.
    for (uint32_t row = height; row-- > 0;) {
        for (uint32_t x = 0; x < width; ++x)
            out.push_back(char(indices[size_t(row) * width + x]));
        for (uint32_t pad = width; pad < stride; ++pad)
            out.push_back(0);
    }

    QFile file(path);
    // A short write counts as a failure too. The file is truncated on opening, so a failed write
    // does not leave the old picture in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(out.data(), qint64(out.size())) != qint64(out.size())) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace aboutart
