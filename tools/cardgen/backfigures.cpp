// The backs with figures: fish, frog, palms, dunes, astronaut, racing cars.
#include <array>
#include <cmath>

#include "tools/cardgen/backs.h"

namespace acesup::cardgen {

namespace {

double sq(double v) { return v * v; }

// Distance to a quadratic curve from a through control point c to b, with
// the curve parameter of the nearest point in `at`.
double curveDistance(double x, double y, Point a, Point c, Point b, double& at)
{
    // The curve is treated as 14 straight pieces. `at` receives the middle parameter of the
    // nearest piece, not an exact position: the first piece gives 0.5 / 14, about 0.036, and the
    // last about 0.964.
    constexpr int Steps = 14;
    double best = 1e9;
    Point prev = a;
    for (int i = 1; i <= Steps; ++i) {
        const double t = double(i) / Steps, s = 1 - t;
        const Point p{s * s * a.x + 2 * s * t * c.x + t * t * b.x, s * s * a.y + 2 * s * t * c.y + t * t * b.y};
        const double d = segmentDistance(x, y, prev, p);
        // On a tie the earlier piece wins, so `at` does not jump forward where two pieces share an
        // end.
        if (d < best) {
            best = d;
            at = (i - 0.5) / Steps;
        }
        prev = p;
    }
    return best;
}

// Coordinates relative to (cx, cy) turned by -angle: a figure's own frame.
Point local(double x, double y, double cx, double cy, double angle)
{
    // This undoes the figure's turn: a point lying from (cx, cy) in the direction of the angle
    // lands on the figure's own positive x axis. Shapes can then be written as if the figure were
    // upright.
    const double c = dcos(angle), s = dsin(angle);
    const double dx = x - cx, dy = y - cy;
    return Point{dx * c + dy * s, -dx * s + dy * c};
}

}  // namespace

// A clownfish: orange with three white bands edged in black.
Colour fishScene(double x, double y)
{
    // Like the other scenes, this gives the colour of a single point. c starts as the background
    // and later tests overwrite or tint it, so the order of the statements is the painting order,
    // back to front.
    Colour c = mix(rgb(40, 150, 220), rgb(0, 50, 130), y / BackAreaH);
    // Sunlight falling through the water.
    const double ray = dsin(0.35 * x - 0.12 * y) * dsin(0.11 * x + 0.05 * y + 1);
    // Where the product of the waves is negative the clamp leaves the water as it is. The second
    // factor fades the rays out towards the bottom.
    c = mix(c, rgb(170, 225, 255), clamp01(0.22 * ray) * (1 - y / BackAreaH));
    const std::array<std::array<double, 3>, 6> bubbles = {{
        {50, 14, 2.2}, {54, 8, 1.4}, {47, 22, 1.2}, {11, 74, 1.8}, {15, 67, 1.2}, {9, 82, 1.0}}};
    for (const auto& b : bubbles) {
        const double d = std::sqrt(sq(x - b[0]) + sq(y - b[1]));
        // The outer 0.6 of the radius is nearly opaque and the inside mostly clear, which makes a
        // ring.
        if (d < b[2]) c = mix(c, rgb(230, 245, 255), d > b[2] - 0.6 ? 0.9 : 0.25);
    }

    // In this frame the nose points to +x and the tail to -x; the negative angle tips the nose
    // upwards.
    const Point p = local(x, y, 33, 44, -0.35);
    const Colour orange = rgb(255, 120, 10), black = rgb(16, 16, 24), white = rgb(255, 255, 255);
    // Fins and tail behind the body, with dark tips.
    auto fin = [&](bool inside, bool tip) {
        if (inside) c = tip ? black : orange;
    };
    {
        const bool tail = inPolygon(p.x, p.y, {{-14, 0}, {-27, -11}, {-24, 0}, {-27, 11}});
        const bool tailTip = inPolygon(p.x, p.y, {{-24, -8}, {-27.5, -11.5}, {-24.6, 0}, {-27.5, 11.5}, {-24, 8}, {-25.5, 0}});
        // The tip polygon reaches slightly beyond the tail, so both are tested, or the dark edge
        // would be cut off.
        fin(tail || tailTip, tailTip);
        const bool dorsal = inEllipse(p.x, p.y, -2, -10, 11, 6.5);
        // The rim between the two ellipses is the dark edge. The body, painted later, hides the
        // part of the fin that lies under it.
        fin(dorsal, dorsal && !inEllipse(p.x, p.y, -2, -10, 9.5, 5.2));
        const bool belly = inEllipse(p.x, p.y, 0, 10, 7, 5);
        fin(belly, belly && !inEllipse(p.x, p.y, 0, 10, 5.8, 3.8));
    }
    if (inEllipse(p.x, p.y, 0, 0, 19.5, 11.5)) {
        // Black fills the whole body first and the ellipse one unit smaller covers it again,
        // leaving a one-unit outline.
        c = black;
        if (inEllipse(p.x, p.y, 0, 0, 18.5, 10.5)) {
            c = mix(orange, rgb(255, 170, 60), clamp01(-p.y / 12));
            for (double band : {9.5, -2.0, -13.0}) {
                // The squared term bends the bands towards the nose away from the middle line: at
                // p.y = 10 the shift is 0.8. White reaches 2.5 from the band's centre and black
                // goes on to 3.6.
                const double d = std::fabs(p.x - band - 0.08 * p.y * p.y / 10);
                if (d < 3.6) c = d < 2.5 ? white : black;
            }
        }
    }
    // The pectoral fin over the body.
    if (inTurnedEllipse(p.x, p.y, 5, 5, 5, 2.6, 0.6)) c = inTurnedEllipse(p.x, p.y, 5, 5, 4, 1.7, 0.6) ? orange : black;
    // Eye and mouth.
    const double eye = std::sqrt(sq(p.x - 13.5) + sq(p.y + 3));
    // From outside in: a white ring, a black pupil from 2.0 inwards, and a small white glint up
    // and to the left.
    if (eye < 2.8) c = eye < 2.0 ? (std::sqrt(sq(p.x - 13.1) + sq(p.y + 3.6)) < 0.6 ? white : black) : white;
    if (p.x > 16 && std::fabs(p.y - 3) < 0.5 && p.x < 18.6) c = black;
    return c;
}

// A green frog sitting, seen from the front, on orange.
Colour frogScene(double x, double y)
{
    const double r = std::sqrt(sq(x - 31.5) + sq(y - 42)) / 55;
    Colour c = mix(rgb(255, 176, 40), rgb(232, 96, 0), clamp01(r));
    const Colour line = rgb(20, 70, 10), green = rgb(70, 176, 50), dark = rgb(44, 130, 34);
    const Colour light = rgb(200, 236, 130);
    auto blob = [&](double cx, double cy, double rx, double ry, Colour fill) {
        // The outline lies outside the given radii, one unit wide. A later blob paints over
        // earlier outlines, so the limbs, body, belly and head must keep this order.
        if (inEllipse(x, y, cx, cy, rx + 1, ry + 1)) c = inEllipse(x, y, cx, cy, rx, ry) ? fill : line;
    };
    // Hind legs folded at the sides, with spotted thighs.
    for (double side : {-1.0, 1.0}) {
        // side is -1 or 1 and mirrors the frog about x = 31.5, here giving thighs at 11.5 and
        // 51.5.
        const double hx = 31.5 + side * 20;
        blob(hx, 66, 9, 12, dark);
        if (inEllipse(x, y, hx - side * 2, 62, 2, 1.6) || inEllipse(x, y, hx + side * 2, 70, 1.8, 1.5)) c = line;
        // The toes sit at -2, 1.8 and 5.6 outwards from the thigh's centre, each 0.8 lower than
        // the one before.
        for (int toe = 0; toe < 3; ++toe) blob(hx + side * (toe * 3.8 - 2), 79.5 + toe * 0.8, 2.6, 2.0, dark);
    }
    blob(31.5, 58, 18, 17, green);
    blob(31.5, 62, 10.5, 11, light);
    // Front legs and feet.
    for (double side : {-1.0, 1.0}) {
        const double fx = 31.5 + side * 11;
        // Radii of 3.4 and 2.4 give the leg the same one-unit outline that blob draws.
        if (segmentDistance(x, y, {31.5 + side * 14, 56}, {fx, 76}) < 3.4)
            c = segmentDistance(x, y, {31.5 + side * 14, 56}, {fx, 76}) < 2.4 ? green : line;
        for (int toe = -1; toe <= 1; ++toe) blob(fx + toe * 3.6, 78 - std::fabs(double(toe)) * 0.6, 2.0, 1.8, green);
    }
    // Head with bulging eyes.
    blob(31.5, 38, 20, 12.5, green);
    for (double side : {-1.0, 1.0}) {
        const double ex = 31.5 + side * 11;
        blob(ex, 28, 7.5, 7.5, green);
        blob(ex, 28.5, 5.2, 5.2, rgb(250, 230, 120));
        if (inEllipse(x, y, ex, 28.5, 3.4, 2.0)) c = rgb(10, 10, 10);
        if (inEllipse(x, y, ex - 1.6, 26.8, 1.0, 1.0)) c = rgb(255, 255, 255);
    }
    // Smile and nostrils.
    const double smile = 43 - 0.016 * sq(x - 31.5);
    if (std::fabs(x - 31.5) < 14 && std::fabs(y - smile) < 0.7) c = line;
    if (inEllipse(x, y, 28.8, 35, 0.9, 0.7) || inEllipse(x, y, 34.2, 35, 0.9, 0.7)) c = line;
    // Cheek blush.
    for (double side : {-1.0, 1.0})
        if (inEllipse(x, y, 31.5 + side * 14, 41, 2.6, 1.6)) c = mix(c, rgb(255, 140, 120), 0.5);
    return c;
}

// Two palms leaning over a beach, the sea behind.
Colour palmsScene(double x, double y)
{
    constexpr double Horizon = 50, Shore = 64;
    Colour c;
    if (y < Horizon) {
        c = mix(rgb(40, 120, 220), rgb(190, 226, 250), y / Horizon);
        const double sun = std::sqrt(sq(x - 48) + sq(y - 18));
        // The disc is solid out to 2.4 units and gone by 8.4; the second term adds a faint wider
        // glow.
        c = mix(c, rgb(255, 250, 210), clamp01(1.4 - sun / 6) + 0.3 * dexp(-sun * sun / 150));
    } else {
        const double t = (y - Horizon) / (Shore - Horizon);
        c = mix(rgb(20, 110, 190), rgb(40, 190, 200), t);
        // The product of the two waves passes 0.93 just near their common peaks, which leaves
        // scattered glints.
        if (std::fabs(dsin(x * 0.9 + y * 3.1) * dsin(y * 1.7)) > 0.93) c = mix(c, rgb(230, 250, 255), 0.7);
    }
    const double shoreLine = Shore + 1.5 * dsin(x * 0.25);
    if (y > shoreLine) {
        // The sand replaces the sea painted above. The clamp matters where the wavy shoreline
        // rises to 62.5, since y - Shore is negative there.
        c = mix(rgb(250, 228, 170), rgb(226, 190, 120), clamp01((y - Shore) / 26));
        if (y < shoreLine + 1.3) c = rgb(255, 255, 255);
    }
    const Colour trunk = rgb(130, 86, 40), trunkDark = rgb(90, 56, 24);
    const Colour leaf = rgb(30, 150, 50), leafDark = rgb(10, 100, 30);
    struct Palm {
        Point base, bend, top;
        double width;
    };
    const std::array<Palm, 2> palms = {{
        {{14, 92}, {10, 52}, {26, 22}, 3.2},
        {{52, 92}, {56, 66}, {42, 44}, 2.6},
    }};
    for (const Palm& palm : palms) {
        double t = 0;
        const double d = curveDistance(x, y, palm.base, palm.bend, palm.top, t);
        // The trunk tapers from 1.25 times the width at the base to 0.75 at the top, for the first
        // palm from 4.0 to 2.4.
        const double w = palm.width * (1.25 - 0.5 * t);
        // t takes one value per curve piece, so the bark changes tone a whole piece at a time. A
        // different Steps in curveDistance would change these rings.
        if (d < w) c = dsin(t * 70) > 0.3 ? trunkDark : trunk;
        // Fronds: arching strokes, thick in the middle, drooping at the tips.
        const std::array<std::array<double, 4>, 7> fronds = {{
            {-16, -4, -20, 8}, {-10, -10, -18, -2}, {0, -12, -4, -10}, {10, -10, 16, -3},
            {16, -3, 20, 9}, {-6, 2, -12, 12}, {7, 2, 12, 12},
        }};
        // The frond offsets are laid out for a trunk 3.2 wide; the second palm shrinks them by 2.6
        // / 3.2, about 0.81.
        const double scale = palm.width / 3.2;
        for (const auto& f : fronds) {
            // The last two numbers of a frond are its tip and the first two its bend, both
            // measured from the top of the trunk.
            const Point tip{palm.top.x + f[2] * scale, palm.top.y + f[3] * scale};
            const Point ctl{palm.top.x + f[0] * scale, palm.top.y + f[1] * scale};
            double u = 0;
            const double fd = curveDistance(x, y, palm.top, ctl, tip, u);
            // Half the thickness runs from 0.6 at the ends to 3.2 at the middle, before scaling.
            const double fw = (0.6 + 2.6 * dsin(Pi * u)) * scale;
            if (fd < fw) c = fd < fw * 0.35 ? leafDark : leaf;
        }
        // Painted after the fronds to cover the spot where they all meet.
        if (inEllipse(x, y, palm.top.x, palm.top.y + 1.5, 2.2 * palm.width / 3.2, 1.8)) c = rgb(110, 70, 20);
    }
    return c;
}

// The moon over red dunes.
Colour dunesScene(double x, double y)
{
    Colour c = mix(rgb(40, 6, 30), rgb(230, 96, 40), clamp01(y / 60));
    const double n = noise(x * 1.7, y * 1.7, 8);
    // The excess over the threshold sets the brightness: n = 0.98 mixes in 0.6. Stars stop at y =
    // 40, and the moon's disc below paints over those behind it.
    if (n > 0.93 && y < 40) c = mix(c, rgb(255, 240, 220), (n - 0.93) * 12);
    const double m = std::sqrt(sq(x - 40) + sq(y - 22));
    // The glow peaks at distance 10, the moon's rim, and falls off from there.
    c = mix(c, rgb(255, 200, 150), 0.35 * dexp(-sq(m - 10) / 40));
    if (m < 10) {
        c = mix(rgb(255, 246, 214), rgb(230, 214, 170), clamp01((x - 34) / 14));
        if (inEllipse(x, y, 37, 19, 2.5, 2.2) || inEllipse(x, y, 43, 26, 3, 2.4) || inEllipse(x, y, 42, 16, 1.4, 1.2))
            c = mix(c, rgb(200, 180, 140), 0.6);
    }
    // Three ridges of dunes, each lit on its left slope and shaded on its right.
    struct Dune {
        double base, amp, freq, phase;
        Colour lit, shade;
    };
    const std::array<Dune, 3> dunes = {{
        {54, 5, 0.09, 0.5, rgb(200, 70, 30), rgb(150, 40, 20)},
        {66, 7, 0.07, 2.6, rgb(226, 98, 36), rgb(170, 52, 22)},
        {78, 6, 0.10, 4.2, rgb(244, 132, 50), rgb(190, 66, 24)},
    }};
    // The ridges run from far to near, so a nearer dune covers the ones behind it.
    for (const Dune& d : dunes) {
        const double ridge = d.base - d.amp * dsin(d.freq * x + d.phase);
        if (y > ridge) {
            // This is the derivative of ridge. With y growing downwards, a negative value means
            // the crest climbs to the right, so the point is on a left slope.
            const double slope = -d.amp * d.freq * dcos(d.freq * x + d.phase);
            c = mix(slope < 0 ? d.lit : d.shade, rgb(120, 30, 16), clamp01((y - ridge) / 40));
            if (y < ridge + 0.8) c = mix(c, rgb(255, 190, 120), 0.6);
        }
    }
    return c;
}

// An astronaut floating above the earth.
Colour astronautScene(double x, double y)
{
    Colour c = mix(rgb(2, 2, 14), rgb(10, 16, 50), y / BackAreaH);
    const double star = noise(x * 2.3, y * 2.3, 9);
    if (star > 0.9) c = mix(c, rgb(255, 255, 255), (star - 0.9) * 10);
    // The earth: a great disc below, with land, clouds and a blue rim of air.
    const double ex = 31.5, ey = 170, er = 100;
    // With its centre at y = 170 and a radius of 100, the globe's top edge lies at y = 70.
    const double ed = std::sqrt(sq(x - ex) + sq(y - ey));
    // The last factor keeps this glow outside the disc; the haze inside the rim is mixed in
    // separately below.
    c = mix(c, rgb(90, 170, 255), 0.8 * dexp(-sq(ed - er) / 8) * (ed > er ? 1 : 0));
    if (ed < er) {
        Colour ground = rgb(20, 80, 190);
        if (fbm(x * 0.09, y * 0.16, 4, 3) > 0.56) ground = mix(rgb(60, 140, 60), rgb(160, 140, 80), fbm(x * 0.3, y * 0.3, 2, 5));
        const double cloud = fbm(x * 0.12 + 3, y * 0.25, 4, 4);
        ground = mix(ground, rgb(250, 250, 255), smoothstep(0.52, 0.66, cloud));
        // The haze is 0.8 at the rim and has dropped to about 0.29 at 2.5 units further in.
        c = mix(ground, rgb(150, 210, 255), dexp(-(er - ed) / 2.5) * 0.8);
    }
    // The astronaut, turned a little.
    const Point p = local(x, y, 30, 38, 0.25);
    const Colour suit = rgb(240, 240, 236), shade = rgb(180, 184, 196), edge = rgb(60, 64, 80);
    auto part = [&](bool outer, bool inner, Colour fill) {
        // The outer shape must enclose the inner one, and the strip between them becomes the edge
        // line.
        if (outer) c = inner ? fill : edge;
    };
    const std::array<std::array<double, 4>, 4> limbs = {{
        {-6, -2, -15, -11}, {6, -2, 14, 6}, {-3.5, 12, -7, 25}, {3.5, 12, 8, 24}}};
    // Painted before the limbs and torso and wider than the torso, so it shows at both sides.
    part(inRoundRect(p.x, p.y, -9.5, -6, 9.5, 10, 3), inRoundRect(p.x, p.y, -8.5, -5, 8.5, 9, 2.5), shade);
    for (const auto& l : limbs) {
        const double d = segmentDistance(p.x, p.y, {l[0], l[1]}, {l[2], l[3]});
        part(d < 4.2, d < 3.2, suit);
        const double h = std::sqrt(sq(p.x - l[2]) + sq(p.y - l[3]));
        // Legs start at y = 12 and arms at -2, so this test gives the legs the darker ends.
        part(h < 3.6, h < 2.6, l[1] > 5 ? shade : rgb(210, 210, 214));
    }
    // The torso comes after the limbs to hide where they begin.
    part(inRoundRect(p.x, p.y, -7, -4, 7, 14, 4), inRoundRect(p.x, p.y, -6, -3, 6, 13, 3.4), suit);
    part(inRoundRect(p.x, p.y, -3.5, 0, 3.5, 5, 1), inRoundRect(p.x, p.y, -2.7, 0.8, 2.7, 4.2, 0.6), rgb(70, 90, 140));
    if (inEllipse(p.x, p.y, -1.5, 2.5, 0.7, 0.7)) c = rgb(255, 60, 40);
    if (inEllipse(p.x, p.y, 1.2, 2.5, 0.7, 0.7)) c = rgb(80, 220, 90);
    const double head = std::sqrt(sq(p.x) + sq(p.y + 11));
    part(head < 8, head < 7, suit);
    if (inEllipse(p.x, p.y, 0.6, -11, 5.4, 4.4)) {
        c = mix(rgb(255, 200, 70), rgb(170, 90, 10), clamp01((p.y + 13) / 8));
        if (inTurnedEllipse(p.x, p.y, -1.8, -13, 1.8, 0.8, -0.5)) c = rgb(255, 250, 230);
    }
    return c;
}

// Three yellow racing cars, seen from above, on green.
Colour carsScene(double x, double y)
{
    const bool band = int(std::floor(y / 11)) % 2 == 0;
    Colour c = band ? rgb(44, 150, 56) : rgb(36, 134, 48);
    // Dashes are 5 long with gaps of 5. Adding 100, a multiple of 10, keeps the pattern in place
    // and the argument positive for y down to -100.
    if (std::fabs(x - 21.5) < 0.5 || std::fabs(x - 42.5) < 0.5)
        if (std::fmod(y + 100, 10) < 5) c = rgb(230, 240, 230);
    // The cars stand 20 apart in x and reach at most 9.5 to a side, so they do not overlap and
    // their order is free.
    const std::array<Point, 3> cars = {{{11.5, 54}, {31.5, 30}, {51.5, 62}}};
    const Colour yellow = rgb(255, 214, 0), dark = rgb(200, 140, 0), black = rgb(20, 20, 20);
    for (const Point& car : cars) {
        const double u = x - car.x, v = y - car.y;  // the car points up, length 34
        // The shadow tints what is already there, so it has to come before the car's own parts.
        if (inEllipse(u, v, -1.5, -2, 8, 17)) c = mix(c, rgb(0, 60, 10), 0.35);  // shadow
        auto wheel = [&](double wx, double wy, double hw, double hh) {
            if (inRoundRect(u, v, wx - hw, wy - hh, wx + hw, wy + hh, 1)) c = black;
        };
        wheel(-6.5, -9, 2, 3.2);
        wheel(6.5, -9, 2, 3.2);
        wheel(-7, 9, 2.4, 3.8);
        wheel(7, 9, 2.4, 3.8);
        // The body follows the wheels and covers the inner edges of the rear pair, which start at
        // 4.6 while the body reaches 5.5.
        const bool body = inPolygon(u, v, {{-1.6, -17}, {1.6, -17}, {2.6, -6}, {5.5, -2}, {5.5, 10}, {3, 15}, {-3, 15}, {-5.5, 10}, {-5.5, -2}, {-2.6, -6}});
        const bool frontWing = inRoundRect(u, v, -7.5, -17.5, 7.5, -14.8, 0.8);
        const bool rearWing = inRoundRect(u, v, -6.5, 13.5, 6.5, 17, 0.8);
        if (body || frontWing || rearWing) {
            c = mix(yellow, dark, clamp01(std::fabs(u) / 6));
            // The wings take the flat dark tone even where they cross the body, replacing the
            // shading from the line above.
            if (frontWing || rearWing) c = dark;
            // The stripe also crosses the front wing; the cockpit and helmet then cover its middle
            // part.
            if (std::fabs(u) < 0.8 && v < 8) c = black;  // nose stripe
        }
        if (inEllipse(u, v, 0, 1, 2.6, 4.4)) c = rgb(30, 30, 40);  // cockpit
        if (inEllipse(u, v, 0, 0.5, 1.7, 1.9)) c = rgb(220, 30, 30);  // helmet
        if (inEllipse(u, v, 0, -0.2, 1.5, 0.6)) c = rgb(40, 40, 60);
    }
    return c;
}

}  // namespace acesup::cardgen
