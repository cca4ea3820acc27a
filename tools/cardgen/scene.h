// A small software renderer for the 24-bit backs. Everything is computed
// with plain IEEE arithmetic and our own trigonometry, so the output is the
// same on every machine and with every C library.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/cardgen/picture.h"

namespace acesup::cardgen {

struct Colour {
    double r = 0, g = 0, b = 0;  // 0 to 255
};

constexpr double Pi = 3.14159265358979323846;

Colour rgb(int r, int g, int b);
Colour mix(Colour a, Colour b, double t);  // t = 0 gives a, 1 gives b
double clamp01(double v);
double smoothstep(double e0, double e1, double v);

double dsin(double x);
double dcos(double x);
double datan2(double y, double x);
double dexp(double x);

// Value noise in [0, 1] on a unit lattice, and its sum over octaves.
double noise(double x, double y, uint32_t seed);
double fbm(double x, double y, int octaves, uint32_t seed);

// Our own fixed-seed generator: the same sequence everywhere.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed) {}
    uint32_t next();
    double uniform(double lo, double hi);  // [lo, hi)

private:
    uint32_t state_;
};

struct Point {
    double x, y;
};

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry);
// An ellipse turned by `angle` radians.
bool inTurnedEllipse(double x, double y, double cx, double cy, double rx, double ry, double angle);
bool inPolygon(double x, double y, const std::vector<Point>& pts);
double segmentDistance(double x, double y, Point a, Point b);
bool inRoundRect(double x, double y, double x0, double y0, double x1, double y1, double radius);

// The picture area of a back: inside a white margin and a dark edge.
constexpr int BackInsetX = 4, BackInsetY = 4;
constexpr int BackAreaW = CardWidth - 2 * BackInsetX;   // 63
constexpr int BackAreaH = CardHeight - 2 * BackInsetY;  // 88

// Fills the 24-bit picture at its scale: a black edge, a white margin, and
// the scene in the picture area with rounded corners. The scene is sampled
// several times per pixel at coordinates of the picture area in 1x pixels
// (0 to 63 by 0 to 88), so every scale shows the same scene.
using Scene = std::function<Colour(double x, double y)>;
void renderBack(Picture& p, const Scene& scene);

}  // namespace acesup::cardgen
