// The backs: the dispatcher and the patterned scenes.
#include "tools/cardgen/backs.h"

#include <array>
#include <cmath>

#include "tools/cardgen/cards.h"

namespace acesup::cardgen {

namespace {

constexpr double CentreX = BackAreaW / 2.0, CentreY = BackAreaH / 2.0;

struct Cloud {
    double x, y, w;
};

// True inside a cloud of width w centred at (cx, cy): round puffs on a flat base.
double cloudShade(double x, double y, const Cloud& c, bool& inside)
{
    const std::array<std::array<double, 3>, 5> puffs = {{
        {-0.34, 0.02, 0.20}, {-0.12, -0.10, 0.27}, {0.14, -0.14, 0.24}, {0.34, 0.0, 0.18}, {0.0, 0.04, 0.22},
    }};
    inside = false;
    if (y > c.y + 0.13 * c.w) return 0;
    for (const auto& p : puffs)
        if (inEllipse(x, y, c.x + p[0] * c.w, c.y + p[1] * c.w, p[2] * c.w, p[2] * c.w)) inside = true;
    // Lit from above: darker towards the flat underside.
    return smoothstep(c.y - 0.25 * c.w, c.y + 0.13 * c.w, y);
}

}  // namespace

Colour cloudsScene(double x, double y)
{
    Colour c = mix(rgb(22, 86, 196), rgb(150, 204, 250), y / BackAreaH);
    const std::array<Cloud, 6> clouds = {{
        {14, 14, 30}, {52, 30, 30}, {22, 47, 38}, {-2, 66, 22}, {50, 68, 34}, {26, 86, 30},
    }};
    for (const Cloud& cl : clouds) {
        bool inside = false;
        const double shade = cloudShade(x, y, cl, inside);
        if (inside) c = mix(rgb(255, 255, 255), rgb(178, 196, 226), shade);
    }
    return c;
}

Colour lightScene(double x, double y)
{
    Colour c = mix(rgb(0, 34, 80), rgb(0, 72, 96), y / BackAreaH);
    // Ribbons of light: soft bands round gently waving curves.
    const std::array<std::array<double, 5>, 5> ribbons = {{
        // offset, slope, amplitude, frequency, phase
        {10, 0.55, 6, 0.09, 0.3},
        {30, 0.50, 8, 0.07, 2.1},
        {52, 0.60, 5, 0.11, 4.0},
        {70, 0.45, 7, 0.08, 1.2},
        {-8, 0.50, 6, 0.10, 5.0},
    }};
    double glow = 0, green = 0;
    for (size_t i = 0; i < ribbons.size(); ++i) {
        const auto& r = ribbons[i];
        const double centre = r[0] + r[1] * x + r[2] * dsin(r[3] * x + r[4]);
        const double d = (y - centre) / (2.2 + 1.2 * dsin(0.13 * x + double(i)));
        const double band = dexp(-d * d);
        glow += band;
        if (i % 2) green += band;
    }
    const double halo = dexp(-((x - 40) * (x - 40) + (y - 34) * (y - 34)) / 500.0);
    c = mix(c, rgb(0, 150, 190), clamp01(0.6 * halo));
    c = mix(c, rgb(60, 220, 230), clamp01(0.75 * (glow - green)));
    c = mix(c, rgb(90, 240, 170), clamp01(0.75 * green));
    c = mix(c, rgb(230, 255, 250), clamp01(0.5 * glow * glow - 0.3));
    return c;
}

Colour swirlScene(double x, double y)
{
    const double dx = x - CentreX, dy = y - CentreY;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double a = datan2(dy, dx);
    // Warm white paper inside a thin red rule, so the back still reads as a picture.
    const double edge = std::min(std::min(x, BackAreaW - x), std::min(y, BackAreaH - y));
    const Colour paper = mix(rgb(255, 255, 255), rgb(255, 228, 220), clamp01(r / 60));
    if (edge < 2) return paper;
    if (edge < 3) return rgb(200, 20, 30);
    if (r > 40) return paper;
    // Three arms winding outwards, thinning towards their tips.
    const double wave = dsin(3 * a + 0.30 * r);
    const double threshold = -0.55 + 1.25 * (r / 40.0);
    if (wave < threshold) return paper;
    const double depth = clamp01((wave - threshold) / 0.6);
    return mix(rgb(255, 60, 50), rgb(176, 0, 16), depth);
}

Colour mosaicScene(double x, double y)
{
    constexpr double Tile = 7;
    const double ox = 0, oy = (BackAreaH - 12 * Tile) / 2;
    const double u = (x - ox) / Tile, v = (y - oy) / Tile;
    const double fu = u - std::floor(u), fv = v - std::floor(v);
    const Colour grout = rgb(226, 234, 246);
    // One whole pixel of grout before every tile and after the last column.
    const double gap = 1.0 / Tile;
    if (fu < gap || fv < gap || v < 0 || v >= 12 || x >= BackAreaW - 1) return grout;
    const int i = int(std::floor(u)), j = int(std::floor(v));
    const std::array<Colour, 5> blues = {rgb(10, 36, 120), rgb(20, 76, 184), rgb(40, 120, 220),
                                         rgb(90, 160, 240), rgb(150, 200, 250)};
    // Square rings from a dark edge to a light middle, each tile a little different.
    const int ring = std::min(std::min(i, 8 - i), std::min(j, 11 - j));
    const double jitter = noise(i * 3.1 + 0.5, j * 2.7 + 0.5, 66);
    Colour c = blues[size_t(std::min(ring, 4))];
    c = mix(c, jitter > 0.5 ? rgb(255, 255, 255) : rgb(0, 20, 80), 0.35 * std::fabs(jitter - 0.5));
    // A glazed tile: light upper-left edge, darker lower-right.
    const double edge = (1 - fu) + (1 - fv) - 1;
    return mix(c, edge > 0 ? rgb(255, 255, 255) : rgb(0, 0, 40), 0.18 * std::fabs(edge));
}

Colour purpleScene(double x, double y)
{
    const double glow = dexp(-((x - 24) * (x - 24) + (y - 36) * (y - 36)) / 900.0);
    Colour c = mix(rgb(36, 0, 58), rgb(150, 40, 190), glow);
    Rng rng(7);
    for (int i = 0; i < 26; ++i) {
        const double cx = rng.uniform(-4, BackAreaW + 4), cy = rng.uniform(-4, BackAreaH + 4);
        const double r = rng.uniform(1.5, 8.5);
        const double alpha = rng.uniform(0.25, 0.7);
        const double tint = rng.uniform(0, 1);
        const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        if (d > r + 1) continue;
        // A bokeh disc: soft edge, a brighter rim.
        const double disc = 1 - smoothstep(r - 1, r + 1, d);
        const double rim = dexp(-(d - r + 0.8) * (d - r + 0.8) * 2);
        const Colour light = mix(rgb(255, 150, 240), rgb(200, 170, 255), tint);
        c = mix(c, light, clamp01(alpha * disc + 0.3 * rim * disc));
    }
    // A few sharp sparkles.
    const std::array<Point, 5> stars = {{{50, 14}, {12, 70}, {44, 58}, {20, 20}, {56, 82}}};
    for (const Point& s : stars) {
        const double ax = std::fabs(x - s.x), ay = std::fabs(y - s.y);
        const double spark = dexp(-(ax * ax + ay * ay) * 0.6) + dexp(-ax * ax * 3 - ay * 0.6) + dexp(-ay * ay * 3 - ax * 0.6);
        c = mix(c, rgb(255, 255, 255), clamp01(spark));
    }
    return c;
}

Colour stripesScene(double x, double y)
{
    constexpr double Width = 7;
    const double t = (x + y * 0.75) / Width;
    const double f = t - std::floor(t);
    const bool yellow = int(std::floor(t)) % 2 == 0;
    Colour c = yellow ? rgb(255, 214, 40) : rgb(255, 128, 0);
    // Rounded bands: a lighter middle, a thin darker seam.
    c = mix(c, rgb(255, 255, 220), 0.25 * dexp(-(f - 0.45) * (f - 0.45) * 18));
    c = mix(c, rgb(200, 70, 0), 0.5 * (1 - smoothstep(0.0, 0.12, std::min(f, 1 - f))));
    const double vignette = ((x - CentreX) * (x - CentreX) + (y - CentreY) * (y - CentreY)) / 3000.0;
    return mix(c, rgb(150, 50, 0), clamp01(vignette * 0.5));
}

Picture cardBack(int number, int scale)
{
    using SceneFn = Colour (*)(double, double);
    static constexpr std::array<SceneFn, 12> scenes = {
        cloudsScene, lightScene,  fishScene,   frogScene,      swirlScene,   palmsScene,
        mosaicScene, purpleScene, dunesScene,  astronautScene, stripesScene, carsScene,
    };
    Picture p = Picture::rgb("BACK" + std::to_string(number), scale);
    renderBack(p, scenes.at(size_t(number)));
    return p;
}

}  // namespace acesup::cardgen
