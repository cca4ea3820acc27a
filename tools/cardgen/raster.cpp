/*
 * Describes regions of the card as inside tests on whole-unit points, combines and moves them, and
 * paints them onto a grid of samples that is then reduced to one value per pixel. Coordinates
 * arrive as doubles and are rounded to units when a shape is built; the tests themselves use
 * integers only. Combining or moving a shape wraps its test in a new one and carries the box and
 * parts along. The box must never be smaller than the region, because Canvas looks for samples
 * only inside it. Paint order matters: a later shape overwrites the samples it covers, and
 * majority or average reads the result.
 */
#include "tools/cardgen/raster.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <stdexcept>

namespace acesup::cardgen {

// Halves round away from zero. Half a pixel is 72 units, so coordinates in halves or quarters of a
// pixel lose nothing.
Fx fx(double pixels) { return Fx(std::llround(pixels * double(Unit))); }

namespace {

struct FxPt {
    Fx x, y;
};

FxPt toFx(Pt p) { return {fx(p.x), fx(p.y)}; }

Box boxOf(const std::vector<FxPt>& pts, Fx margin)
{
    // Starts from the first point, so the list must not be empty.
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const FxPt& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

// True when (x, y) lies within r of the segment from a to b; exact.
bool nearSegment(Fx x, Fx y, FxPt a, FxPt b, Fx r)
{
    const Fx dx = b.x - a.x, dy = b.y - a.y;
    const Fx wx = x - a.x, wy = y - a.y;
    // t is the point's position along the segment, scaled by len2: up to 0 the nearest place is a,
    // from len2 on it is b, and between them it lies on the line itself. A segment of zero length
    // is tested as a disc round a.
    const Fx t = wx * dx + wy * dy;
    const Fx len2 = dx * dx + dy * dy;
    if (t <= 0 || len2 == 0) return wx * wx + wy * wy <= r * r;
    if (t >= len2) {
        const Fx ex = x - b.x, ey = y - b.y;
        return ex * ex + ey * ey <= r * r;
    }
    // The distance to the line is |w x d| / |d|: compare squares, in 128 bits
    // since the products can pass 2^63 for long segments.
    const __int128 cross = __int128(wx) * dy - __int128(wy) * dx;
    return cross * cross <= __int128(r * r) * len2;
}

bool insideEllipse(Fx x, Fx y, Fx cx, Fx cy, Fx rx, Fx ry)
{
    const __int128 dx = x - cx, dy = y - cy;
    const __int128 rx2 = __int128(rx) * rx, ry2 = __int128(ry) * ry;
    // The ellipse equation multiplied through by both squared radii, so that no division rounds;
    // 128 bits hold the fourth-power products. Points on the outline count as inside.
    return dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2;
}

}  // namespace

Shape rect(double x, double y, double w, double h)
{
    // The right and bottom edges are left out of the test, so two rectangles that meet at an edge
    // share no sample. The far edge is rounded from x + w, which gives a neighbour starting there
    // the same unit.
    const Fx x0 = fx(x), y0 = fx(y), x1 = fx(x + w), y1 = fx(y + h);
    return {{x0, y0, x1, y1}, [=](Fx px, Fx py) { return px >= x0 && px < x1 && py >= y0 && py < y1; }};
}

Shape ellipse(double cx, double cy, double rx, double ry)
{
    const Fx x = fx(cx), y = fx(cy), a = fx(rx), b = fx(ry);
    return {{x - a, y - b, x + a, y + b}, [=](Fx px, Fx py) { return insideEllipse(px, py, x, y, a, b); }};
}

Shape circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

namespace {

// Edges or segments sorted into bands one 1x pixel high, so that a test only
// looks at the few that pass near the point's height.
struct Bands {
    Fx top = 0;
    std::vector<std::vector<uint32_t>> items;

    // The extra band takes in y1 itself: a height of 144 units needs two bands, since y1 - top =
    // 144 falls into band 1.
    Bands(Fx y0, Fx y1) : top(y0), items(size_t((y1 - y0) / Unit + 1)) {}
    void add(uint32_t item, Fx y0, Fx y1)
    {
        for (Fx b = std::max<Fx>(0, (y0 - top) / Unit); b <= (y1 - top) / Unit && b < Fx(items.size()); ++b)
            items[size_t(b)].push_back(item);
    }
    const std::vector<uint32_t>* at(Fx y) const
    {
        // Division rounds towards zero, so a point slightly above top would also land in band 0;
        // the separate y < top test turns it away. Such points do occur, because a combined shape
        // asks its operands about points outside their own boxes.
        const Fx b = (y - top) / Unit;
        return y < top || b >= Fx(items.size()) ? nullptr : &items[size_t(b)];
    }
};

}  // namespace

Shape polygon(const std::vector<Pt>& points)
{
    if (points.size() < 3) throw std::logic_error("polygon with fewer than three points");
    std::vector<FxPt> pts;
    for (Pt p : points) pts.push_back(toFx(p));
    const Box box = boxOf(pts, 0);
    auto bands = std::make_shared<Bands>(box.y0, box.y1);
    // Edge i joins point i to the one before it, and edge 0 joins the first to the last, so the
    // outline closes by itself. The inside test below must pair the points the same way.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        bands->add(uint32_t(i), std::min(pts[i].y, pts[j].y), std::max(pts[i].y, pts[j].y));
    return {box, [pts, bands](Fx x, Fx y) {
                const std::vector<uint32_t>* edges = bands->at(y);
                if (!edges) return false;
                bool in = false;
                for (uint32_t i : *edges) {
                    const FxPt a = pts[i], b = pts[i == 0 ? pts.size() - 1 : i - 1];
                    // An edge counts only if exactly one end lies below the point. That skips
                    // level edges and makes a corner where the outline passes through count once,
                    // not twice.
                    if ((a.y > y) == (b.y > y)) continue;
                    // x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), multiplied out
                    const __int128 lhs = __int128(x - a.x) * (b.y - a.y);
                    const __int128 rhs = __int128(y - a.y) * (b.x - a.x);
                    // Multiplying by b.y - a.y turns the comparison round when that is negative.
                    // Each edge to the right of the point flips the answer, which gives the
                    // even-odd rule.
                    if (b.y > a.y ? lhs < rhs : lhs > rhs) in = !in;
                }
                return in;
            }};
}

Shape stroke(const std::vector<Pt>& points, double width)
{
    std::vector<FxPt> pts;
    for (Pt p : points) pts.push_back(toFx(p));
    const Fx r = fx(width / 2);
    const Box box = boxOf(pts, r);
    auto bands = std::make_shared<Bands>(box.y0, box.y1);
    // Segment i runs to point i + 1; the last one runs from the final point to itself, so a single
    // point still draws a round dot.
    for (size_t i = 0; i < pts.size(); ++i) {
        const FxPt a = pts[i], b = pts[i + 1 < pts.size() ? i + 1 : i];
        // The pen reaches r above and below the segment, so the segment must be listed in those
        // bands too or its edges would be cut off.
        bands->add(uint32_t(i), std::min(a.y, b.y) - r, std::max(a.y, b.y) + r);
    }
    return {box, [pts, r, bands](Fx x, Fx y) {
                const std::vector<uint32_t>* segments = bands->at(y);
                if (!segments) return false;
                for (uint32_t i : *segments) {
                    const FxPt a = pts[i], b = pts[i + 1 < pts.size() ? i + 1 : i];
                    if (x < std::min(a.x, b.x) - r || x > std::max(a.x, b.x) + r) continue;
                    if (nearSegment(x, y, a, b, r)) return true;
                }
                return false;
            }};
}

std::vector<Pt> curvePoints(Pt a, Pt c, Pt b, int steps)
{
    std::vector<Pt> pts;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so the result has steps + 1 points, and steps must be at least
        // 1. Halfway, the weights are 1/4 for a, 1/2 for c and 1/4 for b.
        const double t = double(i) / steps, s = 1 - t;
        pts.push_back({s * s * a.x + 2 * s * t * c.x + t * t * b.x, s * s * a.y + 2 * s * t * c.y + t * t * b.y});
    }
    return pts;
}

Shape curve(Pt a, Pt c, Pt b, double width) { return stroke(curvePoints(a, c, b, 16), width); }

Shape ring(double cx, double cy, double rx, double ry, double width)
{
    return ellipse(cx, cy, rx + width / 2, ry + width / 2) - ellipse(cx, cy, rx - width / 2, ry - width / 2);
}

Shape roundRect(double x, double y, double w, double h, double r)
{
    // The radius must not exceed half the shorter side, since clamp needs its lower limit not
    // above its upper one.
    const Fx x0 = fx(x), y0 = fx(y), x1 = fx(x + w), y1 = fx(y + h), rr = fx(r);
    return {{x0, y0, x1, y1}, [=](Fx px, Fx py) {
                if (px < x0 || px >= x1 || py < y0 || py >= y1) return false;
                // The nearest point of the inner rectangle whose corners are the arcs' centres.
                const Fx cx = std::clamp(px, x0 + rr, x1 - rr), cy = std::clamp(py, y0 + rr, y1 - rr);
                return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= rr * rr;
            }};
}

Path& Path::line(Pt to)
{
    points_.push_back(to);
    return *this;
}

Path& Path::quad(Pt control, Pt to)
{
    // The curve starts at the path's last point, which is already stored; the insertion therefore
    // skips the first of the 13 points.
    const std::vector<Pt> pts = curvePoints(points_.back(), control, to, 12);
    points_.insert(points_.end(), pts.begin() + 1, pts.end());
    return *this;
}

Shape nothing()
{
    // The inverted box marks the shape as empty: operator| drops it by that sign, and paint finds
    // no sample in it.
    return {{0, 0, -1, -1}, [](Fx, Fx) { return false; }};
}

Shape operator|(Shape a, Shape b)
{
    if (a.box.x1 < a.box.x0) return b;
    if (b.box.x1 < b.box.x0) return a;
    const Box box{std::min(a.box.x0, b.box.x0), std::min(a.box.y0, b.box.y0), std::max(a.box.x1, b.box.x1),
                  std::max(a.box.y1, b.box.y1)};
    // Parts are kept as one flat list, so joining a union to another shape adds its members, not
    // the union. It has to be filled before a and b are moved into the test.
    std::vector<Shape> parts;
    for (const Shape* s : {&a, &b}) {
        if (s->parts.empty())
            parts.push_back(*s);
        else
            parts.insert(parts.end(), s->parts.begin(), s->parts.end());
    }
    return {box, [a = std::move(a), b = std::move(b)](Fx x, Fx y) { return a.inside(x, y) || b.inside(x, y); },
            std::move(parts)};
}

Shape operator&(Shape a, Shape b)
{
    const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                  std::min(a.box.y1, b.box.y1)};
    // Only a's parts are split, each cut by the whole of b, which covers the same region as
    // cutting the union. Without parts of its own, a is painted through the common box.
    std::vector<Shape> parts;
    for (const Shape& p : a.parts) parts.push_back(p & b);
    return {box, [a = std::move(a), b = std::move(b)](Fx x, Fx y) { return a.inside(x, y) && b.inside(x, y); },
            std::move(parts)};
}

Shape operator-(Shape a, Shape b)
{
    const Box box = a.box;
    std::vector<Shape> parts;
    for (const Shape& p : a.parts) parts.push_back(p - b);
    return {box, [a = std::move(a), b = std::move(b)](Fx x, Fx y) { return a.inside(x, y) && !b.inside(x, y); },
            std::move(parts)};
}

namespace {

std::vector<Shape> mapParts(const Shape& s, const std::function<Shape(Shape)>& f)
{
    // Callers must run this before they move s into their own test, as that empties s.parts.
    std::vector<Shape> parts;
    for (const Shape& p : s.parts) parts.push_back(f(p));
    return parts;
}

}  // namespace

Shape moved(Shape s, double dx, double dy)
{
    const Fx mx = fx(dx), my = fx(dy);
    const Box box{s.box.x0 + mx, s.box.y0 + my, s.box.x1 + mx, s.box.y1 + my};
    std::vector<Shape> parts = mapParts(s, [=](Shape p) { return moved(std::move(p), dx, dy); });
    return {box, [s = std::move(s), mx, my](Fx x, Fx y) { return s.inside(x - mx, y - my); }, std::move(parts)};
}

Shape turned(Shape s, double cx, double cy)
{
    // Half a turn sends x to 2 * cx - x and is its own inverse, so one formula serves both box and
    // test. The box's ends swap to stay in order. Round the card's centre sx is 10224, which sends
    // the first 1x sample, 12, to the last, 10212.
    const Fx sx = 2 * fx(cx), sy = 2 * fx(cy);
    const Box box{sx - s.box.x1, sy - s.box.y1, sx - s.box.x0, sy - s.box.y0};
    std::vector<Shape> parts = mapParts(s, [=](Shape p) { return turned(std::move(p), cx, cy); });
    return {box, [s = std::move(s), sx, sy](Fx x, Fx y) { return s.inside(sx - x, sy - y); }, std::move(parts)};
}

Shape mirrored(Shape s, double axis)
{
    const Fx sx = 2 * fx(axis);
    const Box box{sx - s.box.x1, s.box.y0, sx - s.box.x0, s.box.y1};
    std::vector<Shape> parts = mapParts(s, [=](Shape p) { return mirrored(std::move(p), axis); });
    return {box, [s = std::move(s), sx](Fx x, Fx y) { return s.inside(sx - x, y); }, std::move(parts)};
}

Shape turnedOnCard(Shape s) { return turned(std::move(s), CardWidth / 2.0, CardHeight / 2.0); }
Shape mirroredOnCard(Shape s) { return mirrored(std::move(s), CardWidth / 2.0); }

Canvas::Canvas(int scale) : scale_(scale), width_(CardWidth * scale), height_(CardHeight * scale)
{
    if (scale < 1 || scale > 3) throw std::logic_error("scale out of range");
    // The centre of sample i of pixel p, in 1x pixels, is (p * S + i + 1/2) / (S * scale).
    auto positions = [&](int pixels) {
        // At 1x this yields 12, 36, 60 and so on, at 2x 6, 18, 30 and at 3x 4, 12, 20, with no
        // remainder in the division. The values ascend, as the binary search in paint requires.
        std::vector<Fx> at;
        for (int p = 0; p < pixels; ++p)
            for (int i = 0; i < Samples; ++i) at.push_back((2 * (Fx(p) * Samples + i) + 1) * Unit / (2 * Samples * scale));
        return at;
    };
    sampleX_ = positions(width_);
    sampleY_ = positions(height_);
    samples_.assign(sampleX_.size() * sampleY_.size(), 0);
    lastPaint_.assign(256, 0);
}

void Canvas::fill(uint32_t colour)
{
    samples_.assign(samples_.size(), uint8_t(colour));
    lastPaint_[colour] = ++paints_;
}

void Canvas::paint(const Shape& s, uint32_t colour)
{
    if (colour > 255) throw std::logic_error("colour number out of range");
    if (!s.parts.empty()) {
        // Painting part by part gives the same samples as the whole union but skips the empty
        // space between parts.
        for (const Shape& part : s.parts) paint(part, colour);
        return;
    }
    const auto firstAt = [](const std::vector<Fx>& at, Fx v) { return size_t(std::lower_bound(at.begin(), at.end(), v) - at.begin()); };
    // The box is inclusive, so the range ends at the first sample beyond x1, hence the + 1.
    // Anything off the canvas drops out, as the search stays within the list.
    const size_t x0 = firstAt(sampleX_, s.box.x0), x1 = firstAt(sampleX_, s.box.x1 + 1);
    const size_t y0 = firstAt(sampleY_, s.box.y0), y1 = firstAt(sampleY_, s.box.y1 + 1);
    const size_t stride = sampleX_.size();
    for (size_t j = y0; j < y1; ++j)
        for (size_t i = x0; i < x1; ++i)
            if (s.inside(sampleX_[i], sampleY_[j])) samples_[j * stride + i] = uint8_t(colour);
    // The stamp belongs to the colour across the whole canvas, not to single samples: painting a
    // colour again anywhere makes it win later ties everywhere.
    lastPaint_[colour] = ++paints_;
}

std::vector<uint32_t> Canvas::majority() const
{
    std::vector<uint32_t> out(size_t(width_ * height_));
    const size_t stride = sampleX_.size();
    int count[256] = {};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t seen[Samples * Samples];
            int kinds = 0;
            for (int j = 0; j < Samples; ++j)
                for (int i = 0; i < Samples; ++i) {
                    const uint8_t c = samples_[size_t(y * Samples + j) * stride + size_t(x * Samples + i)];
                    if (count[c]++ == 0) seen[kinds++] = c;
                }
            // The largest share wins even below half: of 14, 12 and 10 samples, the colour with 14
            // is taken.
            uint8_t best = seen[0];
            for (int k = 1; k < kinds; ++k) {
                const uint8_t c = seen[k];
                if (count[c] > count[best] || (count[c] == count[best] && lastPaint_[c] > lastPaint_[best])) best = c;
            }
            // count is shared by all pixels, so the entries used are cleared again; resetting just
            // those avoids wiping 256 for each pixel.
            for (int k = 0; k < kinds; ++k) count[seen[k]] = 0;
            out[size_t(y * width_ + x)] = best;
        }
    return out;
}

std::vector<uint32_t> Canvas::average(const std::vector<Rgb>& palette) const
{
    std::vector<uint32_t> out(size_t(width_ * height_));
    const size_t stride = sampleX_.size();
    constexpr uint32_t n = Samples * Samples;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int j = 0; j < Samples; ++j)
                for (int i = 0; i < Samples; ++i) {
                    const Rgb& c = palette.at(samples_[size_t(y * Samples + j) * stride + size_t(x * Samples + i)]);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            // Adding n / 2 rounds to the nearest value: 18 black and 18 white samples give (4590 +
            // 18) / 36 = 128 in each channel.
            out[size_t(y * width_ + x)] = (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
        }
    return out;
}

}  // namespace acesup::cardgen
