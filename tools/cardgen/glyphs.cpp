#include "tools/cardgen/glyphs.h"

#include <cmath>

namespace acesup::cardgen {

namespace {

// Index figures are drawn with a pen two pixels wide whose middle runs on
// whole pixels, so that at 1x the stems fill whole pixel columns and rows.
constexpr double Pen = 2;
constexpr double Top = 1, Bottom = IndexHeight - 1, Middle = IndexHeight / 2.0;

Shape line(Pt a, Pt b) { return stroke({a, b}, Pen); }

// A round-cornered outline figure, as the 0 and the bowl of the Q.
Shape oval(double x0, double x1)
{
    return roundRect(x0, 0, x1 - x0, IndexHeight, 2.6) - roundRect(x0 + Pen, Pen, x1 - x0 - 2 * Pen, IndexHeight - 2 * Pen, 0.9);
}

// Each figure in its own box: x from 0 to its width, y from 0 to 10.
Shape figure(int rank)
{
    constexpr double L = 1, R = 5;
    switch (rank) {
    case 0:  // A
        return Path({L, Bottom}).line({L, 3.6}).quad({L, Top}, {3, Top}).quad({R, Top}, {R, 3.6}).line({R, Bottom}).stroke(Pen) |
               line({L, 6}, {R, 6});
    case 1:  // 2
        return Path({L, 3}).quad({L, Top}, {3, Top}).quad({R, Top}, {R, 3.2}).quad({R, 4.6}, {3.4, 5.8}).line({L, 8.2}).line({L, Bottom}).line({R, Bottom}).stroke(Pen);
    case 2:  // 3
        return Path({L, 2.6}).quad({L, Top}, {3, Top}).quad({R, Top}, {R, 3}).quad({R, Middle}, {3, Middle}).stroke(Pen) |
               Path({2.6, Middle}).quad({R, Middle}, {R, 7}).quad({R, Bottom}, {3, Bottom}).quad({L, Bottom}, {L, 7.4}).stroke(Pen);
    case 3:  // 4
        return line({R, Top}, {R, Bottom}) | Path({R, Top}).line({L, 5.4}).line({L, 6}).line({R, 6}).stroke(Pen);
    case 4:  // 5
        return Path({R, Top}).line({L, Top}).line({L, 4.8}).line({3, 4.8}).quad({R, 4.8}, {R, 6.9}).quad({R, Bottom}, {3, Bottom}).quad({L, Bottom}, {L, 7.6}).stroke(Pen);
    case 5:  // 6
        return Path({R, 2.4}).quad({R, Top}, {3, Top}).quad({L, Top}, {L, 3.6}).line({L, 7}).quad({L, Bottom}, {3, Bottom}).quad({R, Bottom}, {R, 7}).quad({R, Middle}, {3, Middle}).quad({L, Middle}, {L, 7}).stroke(Pen);
    case 6:  // 7
        return Path({L, Top}).line({R, Top}).line({R, 2}).quad({R, 3.4}, {3.8, 5.6}).line({3, Bottom}).stroke(Pen);
    case 7:  // 8
        return Path({3, Middle - 0.2}).quad({L, Middle - 0.2}, {L, 3}).quad({L, Top}, {3, Top}).quad({R, Top}, {R, 3}).quad({R, Middle - 0.2}, {3, Middle - 0.2}).stroke(Pen) |
               Path({3, Middle}).quad({L, Middle}, {L, 7}).quad({L, Bottom}, {3, Bottom}).quad({R, Bottom}, {R, 7}).quad({R, Middle}, {3, Middle}).stroke(Pen);
    case 8:  // 9
        return turned(figure(5), 3, IndexHeight / 2.0);
    case 9:  // 10
        return line({2, Top}, {2, Bottom}) | line({0.6, 2.2}, {2, Top}) | oval(4, 10);
    case 10:  // J
        return Path({2, Top}).line({R, Top}).line({R, 7}).quad({R, Bottom}, {3, Bottom}).quad({L, Bottom}, {L, 7.4}).stroke(Pen);
    case 11:  // Q
        return oval(0, 7) | line({4, 6.6}, {7, 9.2});
    default:  // K
        return line({L, Top}, {L, Bottom}) | line({R, Top}, {2.2, 5.2}) | line({2.6, 4.4}, {R, Bottom});
    }
}

Pt at(double x, double y, double w, double h, double fx, double fy) { return {x + w * fx, y + h * fy}; }

// The two points where the lines from p touch the circle (c, r), the one
// on p's left (seen looking from p towards c) first.
std::pair<Pt, Pt> tangents(Pt p, Pt c, double r)
{
    const double dx = c.x - p.x, dy = c.y - p.y;
    const double d2 = dx * dx + dy * dy;
    const double along = (d2 - r * r) / d2, across = r * std::sqrt(d2 - r * r) / d2;
    const Pt foot{p.x + dx * along, p.y + dy * along};
    return {{foot.x + dy * across, foot.y - dx * across}, {foot.x - dy * across, foot.y + dx * across}};
}

// Two round lobes of radius r, their centres dx either side of the middle
// and cy below the top, and a point at the bottom: the heart, and the
// spade's blade upside down.
Shape heartShape(double x, double y, double w, double h, double r, double dx, double cy)
{
    const double mid = x + w / 2;
    const Pt cl{mid - dx, y + cy}, cr{mid + dx, y + cy}, tip{mid, y + h};
    const Pt tl = tangents(tip, cl, r).first, tr = tangents(tip, cr, r).second;
    return circle(cl.x, cl.y, r) | circle(cr.x, cr.y, r) | polygon({tip, tl, cl, {mid, y + cy}, cr, tr});
}

// A stem widening to a foot at the bottom of the box, from the height top.
Shape stem(double x, double y, double w, double h, double top)
{
    const double mid = x + w / 2, bottom = y + h, sag = (bottom - top) * 0.35;
    const double neck = w * 0.11, foot = w * 0.49;
    std::vector<Pt> pts = curvePoints({mid - neck / 2, top}, {mid - neck / 2, bottom - sag}, {mid - foot / 2, bottom}, 8);
    const std::vector<Pt> rightSide = curvePoints({mid + foot / 2, bottom}, {mid + neck / 2, bottom - sag}, {mid + neck / 2, top}, 8);
    pts.insert(pts.end(), rightSide.begin(), rightSide.end());
    return polygon(pts);
}

// The proportions below were chosen so that a sign 11 x 10 pixels at 1x
// keeps the club's three lobes apart and gives the spade a one-pixel point.

Shape heart(double x, double y, double w, double h)
{
    const double r = w * 0.255;
    return heartShape(x, y, w, h, r, r, r);
}

// The heart shape with its edge moved `inset` inwards all round: smaller
// lobes on the same centres, and the point moved along the middle so that
// its sides stay parallel to the original's.
Shape heartInset(double x, double y, double w, double h, double r, double dx, double cy, double inset)
{
    const double mid = x + w / 2;
    const Pt tip{mid, y + h};
    const Pt touch = tangents(tip, {mid - dx, y + cy}, r).first;
    const double side = std::sqrt((touch.x - tip.x) * (touch.x - tip.x) + (touch.y - tip.y) * (touch.y - tip.y));
    const double lift = inset * side / (tip.x - touch.x);  // inset / sin(the side's angle to the middle)
    return heartShape(x, y, w, h - lift, r - inset, dx, cy);
}

Shape spade(double x, double y, double w, double h)
{
    const double bladeH = h * 0.8;
    const Shape blade = heartShape(x, y, w, bladeH, w * 0.236, w * 0.236, bladeH * 0.2625);
    return turned(blade, x + w / 2, y + bladeH / 2) | stem(x, y, w, h, y + bladeH * 0.6);
}

Shape engraving(double x, double y, double w, double h)
{
    const double bladeH = h * 0.8, r = w * 0.236, cy = bladeH * 0.2625;
    const double outer = w * 0.075, inner = outer + w * 0.035;
    const Shape line = heartInset(x, y, w, bladeH, r, r, cy, outer) - heartInset(x, y, w, bladeH, r, r, cy, inner);
    // Open at the bottom, where the stem grows out of the blade.
    const Shape open = line - rect(x + w * 0.38, y, w * 0.24, cy + r * 0.6);
    return turned(open, x + w / 2, y + bladeH / 2);
}

Shape club(double x, double y, double w, double h)
{
    const double mid = x + w / 2, side = w * 0.309, sideY = y + h * 0.57, sideR = w * 0.214;
    return circle(mid, y + h * 0.2, w * 0.209) | circle(mid - side, sideY, sideR) | circle(mid + side, sideY, sideR) |
           rect(x + w * 0.318, y + h * 0.4, w * 0.364, h * 0.3) | stem(x, y, w, h, y + h * 0.6);
}

// Sides bowed a little inwards on a large sign; straight on a small one,
// where every pixel of the outline counts.
Shape diamond(double x, double y, double w, double h)
{
    const double bow = w > 15 ? 0.16 : 0;
    const Pt n = at(x, y, w, h, 0.5, 0), e = at(x, y, w, h, 1, 0.5), s = at(x, y, w, h, 0.5, 1), wst = at(x, y, w, h, 0, 0.5);
    const Pt c = at(x, y, w, h, 0.5, 0.5);
    std::vector<Pt> pts;
    for (auto [a, b] : {std::pair{n, e}, {e, s}, {s, wst}, {wst, n}}) {
        const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const std::vector<Pt> side = curvePoints(a, {mid.x + (c.x - mid.x) * bow, mid.y + (c.y - mid.y) * bow}, b, 8);
        pts.insert(pts.end(), side.begin(), side.end() - 1);
    }
    return polygon(pts);
}

}  // namespace

Shape indexRank(int rank, double x, double y) { return moved(figure(rank), x, y); }

Shape spadeEngraving(double x, double y, double w, double h) { return engraving(x, y, w, h); }

int indexRankWidth(int rank)
{
    switch (rank) {
    case 9: return 10;
    case 11: return 8;
    default: return 6;
    }
}

Shape suitSign(int suit, double x, double y, double w, double h)
{
    switch (suit) {
    case Clubs: return club(x, y, w, h);
    case Diamonds: return diamond(x, y, w, h);
    case Hearts: return heart(x, y, w, h);
    default: return spade(x, y, w, h);
    }
}

void drawIndex(Canvas& canvas, int rank, int suit, uint32_t ink)
{
    // Rank and sign side by side on rows 3 to 12, two pixels in from the border.
    constexpr double X = 3, Y = 3;
    const double signX = X + indexRankWidth(rank) + 1;
    const Shape index = indexRank(rank, X, Y) | suitSign(suit, signX, Y, indexSignWidth(suit), IndexHeight);
    canvas.paint(index, ink);
    canvas.paint(turnedOnCard(index), ink);
}

}  // namespace acesup::cardgen
