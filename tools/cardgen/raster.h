// Shapes in exact fixed-point arithmetic, drawn at any whole scale of the
// card. One shape gives the 1x pixels and the sharp 2x and 3x pictures
// alike; no floating point takes part in deciding what a sample covers, so
// every compiler and CPU gives the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/cardgen/picture.h"

namespace acesup::cardgen {

// Lengths in 1/144 of a pixel of the 1x card: every sample point of every
// scale (6 x 6 samples a pixel at 1x, 2x and 3x) falls on a whole unit.
using Fx = int64_t;
constexpr Fx Unit = 144;

// A length in 1x pixels, rounded to the nearest unit.
Fx fx(double pixels);

struct Pt {
    double x, y;  // in 1x pixels
};

struct Box {
    Fx x0, y0, x1, y1;  // inclusive
};

// A region of the card: a bounding box and an exact inside test on points
// given in units. A union also keeps its parts, so that painting it only
// visits the samples near each part.
struct Shape {
    Box box;
    std::function<bool(Fx x, Fx y)> inside;
    std::vector<Shape> parts;
};

Shape rect(double x, double y, double w, double h);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape circle(double cx, double cy, double r);
Shape polygon(const std::vector<Pt>& points);  // even-odd rule
// A pen of the given width along the points: round ends and joints.
Shape stroke(const std::vector<Pt>& points, double width);
// A pen along a quadratic curve from a, pulled towards c, to b.
Shape curve(Pt a, Pt c, Pt b, double width);
// The points of that curve, for outlines made of curves.
std::vector<Pt> curvePoints(Pt a, Pt c, Pt b, int steps);
// Everything within `width` / 2 of the ellipse's outline.
Shape ring(double cx, double cy, double rx, double ry, double width);
// A rectangle with its corners rounded to radius r.
Shape roundRect(double x, double y, double w, double h, double r);
Shape nothing();

// A pen's way: straight lines and quadratic curves, kept as points.
class Path {
public:
    explicit Path(Pt start) : points_{start} {}
    Path& line(Pt to);
    Path& quad(Pt control, Pt to);
    const std::vector<Pt>& points() const { return points_; }
    Shape stroke(double width) const { return acesup::cardgen::stroke(points_, width); }
    Shape fill() const { return polygon(points_); }

private:
    std::vector<Pt> points_;
};

Shape operator|(Shape a, Shape b);  // union
Shape operator&(Shape a, Shape b);  // intersection
Shape operator-(Shape a, Shape b);  // a without b

// Moved by (dx, dy) 1x pixels.
Shape moved(Shape s, double dx, double dy);
// Turned half way round the point (cx, cy); turning round the centre of a
// pixel or a pixel corner keeps the 1x pixels exact.
Shape turned(Shape s, double cx, double cy);
// Mirrored in the vertical line x = axis.
Shape mirrored(Shape s, double axis);

// Turned round the card's centre, and mirrored in its middle.
Shape turnedOnCard(Shape s);
Shape mirroredOnCard(Shape s);

// A card-sized drawing surface at a whole scale, with 6 x 6 samples for
// every pixel. Each sample holds a colour number; shapes paint over it.
class Canvas {
public:
    explicit Canvas(int scale);

    int scale() const { return scale_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void fill(uint32_t colour);
    void paint(const Shape& s, uint32_t colour);

    // One colour number per pixel: the colour covering most of it (a tie
    // goes to the colour painted last).
    std::vector<uint32_t> majority() const;
    // 0xRRGGBB per pixel: the mean of the samples' colours.
    std::vector<uint32_t> average(const std::vector<Rgb>& palette) const;

private:
    static constexpr int Samples = 6;
    int scale_;
    int width_, height_;             // in pixels of this scale
    std::vector<Fx> sampleX_, sampleY_;  // sample positions, in units
    std::vector<uint8_t> samples_;
    std::vector<uint32_t> lastPaint_;  // per colour: when it was last painted
    uint32_t paints_ = 0;
};

}  // namespace acesup::cardgen
