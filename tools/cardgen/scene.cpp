/*
 * Computes shapes, noise and colours for card backs and averages them into pixels. renderBack
 * calls the caller's scene function at several points inside each pixel; a scene can build its
 * colour from the shape tests, noise and blending functions here. Those functions hold no state,
 * so their results depend on their arguments alone. Rng is the exception: each draw advances it,
 * so the order of draws affects the picture.
 */
#include "tools/cardgen/scene.h"

#include <cmath>

namespace acesup::cardgen {

Colour rgb(int r, int g, int b) { return Colour{double(r), double(g), double(b)}; }

// t is not clamped, so values outside 0 to 1 extrapolate past a or b.
Colour mix(Colour a, Colour b, double t)
{
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The edges must differ, because their difference is the divisor. Reversed edges give a falling
// ramp: with e0 = 1, e1 = 0 and v = 0.25, t is 0.75 and the result about 0.84.
double smoothstep(double e0, double e1, double v)
{
    const double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

namespace {

// sin on [-pi/2, pi/2] by its Taylor series; plenty for pictures.
double sinReduced(double x)
{
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

}  // namespace

double dsin(double x)
{
    x -= 2 * Pi * std::floor((x + Pi) / (2 * Pi));  // now in [-pi, pi)
    // sin(Pi - x) equals sin(x), so the outer quarters fold into the range where the series
    // converges quickly.
    if (x > Pi / 2) x = Pi - x;
    if (x < -Pi / 2) x = -Pi - x;
    return sinReduced(x);
}

double dcos(double x) { return dsin(x + Pi / 2); }

double datan2(double y, double x)
{
    if (x == 0 && y == 0) return 0;
    const bool swap = std::fabs(y) > std::fabs(x);
    double z = swap ? x / y : y / x;  // |z| <= 1
    // Two half-angle steps bring |t| below 0.2, where the series is quick.
    double t = z / (1 + std::sqrt(1 + z * z));
    // t is now tan(atan(z) / 4), which is why the series result is multiplied by 4 below.
    t = t / (1 + std::sqrt(1 + t * t));
    const double t2 = t * t;
    double s = 0;
    for (int k = 12; k >= 0; --k) s = s * t2 + (k % 2 ? -1.0 : 1.0) / double(2 * k + 1);
    double a = 4 * t * s;  // atan(z)
    if (swap) a = (z >= 0 ? Pi / 2 : -Pi / 2) - a;
    // a is now atan(y / x); move it into the quadrant of (x, y).
    if (x < 0) a += (y >= 0 ? Pi : -Pi);
    return a;
}

double dexp(double x)
{
    if (x < -700) return 0;
    const double ln2 = 0.693147180559945309417;
    // Splits x into k * ln2 + r with |r| at most about 0.35, so few terms suffice. For x = 1, k is
    // 1 and r about 0.307; ldexp then doubles the sum.
    const double k = std::floor(x / ln2 + 0.5);
    const double r = x - k * ln2;
    double term = 1, sum = 1;
    for (int n = 1; n <= 14; ++n) {
        term = term * r / n;
        sum += term;
    }
    return std::ldexp(sum, int(k));
}

namespace {

uint32_t hash32(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

double lattice(int x, int y, uint32_t seed)
{
    // y is hashed before x is mixed in, so swapping x and y gives a different value. Unsigned
    // arithmetic makes the wraparound well defined, also for negative coordinates.
    const uint32_t h = hash32(uint32_t(x) * 0x9E3779B1U ^ hash32(uint32_t(y) + seed * 0x85EBCA77U));
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

}  // namespace

double noise(double x, double y, uint32_t seed)
{
    // floor, unlike a cast, rounds down below zero: x = -0.3 gives cell -1 and u = 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    double u = x - fx, v = y - fy;
    // The eased weights have zero slope at the cell borders, so neighbouring cells join without
    // creases.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Dividing by the summed amplitudes keeps the result in [0, 1]; three octaves sum to 0.875.
// octaves must be at least 1, or the divisor is zero.
double fbm(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise(x, y, seed + uint32_t(i) * 101U);
        norm += amp;
        x = x * 2 + 17.3;
        y = y * 2 + 5.9;
        amp *= 0.5;
    }
    return sum / norm;
}

// The state must not start at zero, since shifts and xors would keep it there.
uint32_t Rng::next()
{
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits over 2^24 stay below 1, which keeps hi out.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (double(next() >> 8) / double(1u << 24)); }

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

bool inTurnedEllipse(double x, double y, double cx, double cy, double rx, double ry, double angle)
{
    const double c = dcos(angle), s = dsin(angle);
    const double dx = x - cx, dy = y - cy;
    // Turns the point back by the angle instead of turning the ellipse.
    return inEllipse(dx * c + dy * s, -dx * s + dy * c, 0, 0, rx, ry);
}

bool inPolygon(double x, double y, const std::vector<Point>& pts)
{
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point& a = pts[i];
        const Point& b = pts[j];
        // Even-odd rule: each edge crossed to the right of the point flips the result. Horizontal
        // edges fail the first test, so the division never sees a zero height.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

double segmentDistance(double x, double y, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Clamping makes points beyond an end measure to that end; a zero-length segment acts as a
    // point.
    const double t = len2 > 0 ? clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2) : 0;
    const double ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

bool inRoundRect(double x, double y, double x0, double y0, double x1, double y1, double radius)
{
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Picks the nearest point of the rectangle shrunk by radius. For radius 4 at the origin
    // corner, (1, 1) measures from (4, 4): 18 exceeds 16, so it is outside.
    const double cx = x < x0 + radius ? x0 + radius : (x > x1 - radius ? x1 - radius : x);
    const double cy = y < y0 + radius ? y0 + radius : (y > y1 - radius ? y1 - radius : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

void renderBack(Picture& p, const Scene& scene)
{
    // About as many samples to a 1x pixel at every scale: 4 x 4 at 1x, 3 x 3
    // for each of the four pixels of 2x, 2 x 2 for the nine of 3x.
    const int s = p.scale;
    const int samples = s == 1 ? 4 : (s == 2 ? 3 : 2);
    const Colour white = rgb(255, 255, 255);
    for (int py = 0; py < p.height; ++py)
        for (int px = 0; px < p.width; ++px) {
            Colour sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // In 1x pixels of the picture area (for s = 1 the same
                    // sums in the same order as ever).
                    const double x = double(px) / s - BackInsetX + (sx + 0.5) / (samples * s);
                    const double y = double(py) / s - BackInsetY + (sy + 0.5) / (samples * s);
                    // The scene is only called for points inside the rounded area.
                    const Colour c = inRoundRect(x, y, 0, 0, BackAreaW, BackAreaH, 4) ? scene(x, y) : white;
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            const double n = samples * samples;
            // Clamps before rounding, so an overbright channel cannot spill into its neighbour's
            // bits.
            auto channel = [](double v) { return uint32_t(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v))); };
            p.set(px, py, channel(sum.r / n) << 16 | channel(sum.g / n) << 8 | channel(sum.b / n));
        }
    // The black edge, one 1x pixel wide.
    p.fillRect(0, 0, p.width, s, 0x000000);
    // The edge comes after the pixel loop, which would otherwise overwrite it with white.
    p.fillRect(0, p.height - s, p.width, s, 0x000000);
    p.fillRect(0, 0, s, p.height, 0x000000);
    p.fillRect(p.width - s, 0, s, p.height, 0x000000);
}

}  // namespace acesup::cardgen
