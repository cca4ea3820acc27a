// The upper halves of the three court figures, as shapes in the half's own
// pixels: x from 0 (the frame's left) to 45, y from 0 (below the frame's
// top) to 31 (the card's middle). The lower half of a card is the same half
// turned round the card's centre.
#include "tools/cardgen/courtfigures.h"

namespace acesup::cardgen {

namespace {

constexpr double HeadX = 22;   // the middle of the face
constexpr double HoldX = 6.5;  // the staff, stem or sword in the near hand

class Figure {
public:
    void add(Shape s, char colour) { parts_.push_back({std::move(s), colour}); }
    // A shape with a black edge one pixel wide round it.
    void outlined(const std::vector<Pt>& outline, char colour)
    {
        std::vector<Pt> closed = outline;
        closed.push_back(outline.front());
        add(polygon(outline) | stroke(closed, 2), 'K');
        add(polygon(outline), colour);
    }
    void outlinedEllipse(double cx, double cy, double rx, double ry, char colour)
    {
        add(ellipse(cx, cy, rx + 1, ry + 1), 'K');
        add(ellipse(cx, cy, rx, ry), colour);
    }
    // A pen stroke with a black edge.
    void outlinedStroke(const std::vector<Pt>& points, double width, char colour)
    {
        add(stroke(points, width + 2), 'K');
        add(stroke(points, width), colour);
    }
    std::vector<Part> parts() { return std::move(parts_); }

private:
    std::vector<Part> parts_;
};

std::vector<Pt> join(std::initializer_list<std::vector<Pt>> pieces)
{
    std::vector<Pt> all;
    for (const std::vector<Pt>& p : pieces) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// An arch over the head from (HeadX - half, bottom) to (HeadX + half,
// bottom), rising to `top`: hair, a cap.
std::vector<Pt> arch(double half, double top, double bottom)
{
    return join({curvePoints({HeadX - half, bottom}, {HeadX - half - 1, top}, {HeadX, top}, 8),
                 curvePoints({HeadX, top}, {HeadX + half + 1, top}, {HeadX + half, bottom}, 8)});
}

// A face looking a little to the left: brows, eyes, nose and mouth, in the
// skin ellipse centred at (HeadX, cy).
void face(Figure& f, double cy, double rx, double ry)
{
    f.outlinedEllipse(HeadX, cy, rx, ry, 's');
    for (double ex : {HeadX - 2.7, HeadX + 2.0}) {
        f.add(stroke({{ex - 1.0, cy - 2.3}, {ex + 1.0, cy - 2.5}}, 0.9), 'o');
        f.add(ellipse(ex, cy - 0.7, 0.8, 0.7), 'K');
    }
    f.add(stroke({{HeadX - 0.5, cy - 0.6}, {HeadX - 1.2, cy + 1.9}, {HeadX, cy + 2.1}}, 0.8), 'h');
    f.add(ellipse(HeadX - 0.4, cy + 3.9, 1.5, 0.6), 'R');
}

// The robe over the shoulders, from the neck down to the half's edge.
std::vector<Pt> shoulders(double neckY, double neckHalf, double spread)
{
    return join({{{HeadX - spread, 31}},
                 curvePoints({HeadX - spread, 31}, {HeadX - spread + 1, neckY + 1}, {HeadX - neckHalf, neckY}, 8),
                 curvePoints({HeadX + neckHalf, neckY}, {HeadX + spread - 1, neckY + 1}, {HeadX + spread, 31}, 8)});
}

// Both arms: the far one hanging at the side, the near one bent up to the
// hand round the staff at height handY; sleeves in the trim colour with a
// band of `cuff` at the wrists.
void arms(Figure& f, double handY, char cuff)
{
    const Pt farShoulder{HeadX + 11.5, 21.5}, farHand{HeadX + 14.5, 31};
    f.outlinedStroke({farShoulder, farHand}, 5.2, 'b');
    f.add(stroke({farShoulder, farHand}, 5.2) & rect(0, 27.6, HalfW, 1.4), cuff);
    const Pt shoulder{HeadX - 9, 22}, wrist{HoldX + 2.2, handY + 0.5};
    f.outlinedStroke({shoulder, wrist}, 4.6, 'b');
    f.add(stroke({shoulder, wrist}, 4.6) & rect(wrist.x, 0, 1.6, HalfH), cuff);
    f.add(roundRect(HoldX - 2.6, handY - 1.9, 5.2, 3.8, 1.4), 'K');
    f.add(roundRect(HoldX - 1.8, handY - 1.1, 3.6, 2.3, 0.9), 's');
}

std::vector<Part> jack()
{
    Figure f;
    // The halberd behind the hand: a wooden shaft, a steel axe and spike.
    f.add(rect(HoldX - 1.5, 3, 3, 28), 'K');
    f.add(rect(HoldX - 0.7, 3, 1.4, 28), 'n');
    f.outlined({{HoldX - 0.7, 3.5}, {HoldX - 5, 2.5}, {HoldX - 5.5, 6}, {HoldX - 4.8, 9.5}, {HoldX - 0.7, 8.5}}, 'g');
    f.outlined({{HoldX - 0.8, 4}, {HoldX, 0}, {HoldX + 0.8, 4}}, 'g');
    f.outlined({{HoldX + 0.7, 5}, {HoldX + 3.5, 6.2}, {HoldX + 0.7, 7.4}}, 'g');

    // Hair to the jaw, the face, a cap with a band and a feather.
    f.outlined(arch(8, 4, 18.5), 'o');
    face(f, 12.5, 6, 6.6);
    f.outlined(arch(8.5, 0, 6.5), 'a');
    f.add(roundRect(HeadX - 9.5, 4.6, 19, 3, 1.2), 'K');
    f.add(rect(HeadX - 8.5, 5.3, 17, 1.6), 'b');
    f.outlinedStroke(curvePoints({HeadX + 3, 1.5}, {HeadX + 10, -1}, {HeadX + 12.5, 4}, 8), 1.8, 'w');

    // The tunic: garment, a trimmed front with gold buttons, a white collar.
    f.outlined(shoulders(19.5, 4, 16), 'a');
    f.add(rect(HeadX - 3, 21, 6, 10), 'K');
    f.add(rect(HeadX - 2.2, 21, 4.4, 10), 'b');
    for (double y : {23.5, 27.0, 30.5}) f.add(circle(HeadX, y, 0.9), 'y');
    f.outlined(join({curvePoints({HeadX - 6.5, 19}, {HeadX, 24}, {HeadX + 6.5, 19}, 8), {{HeadX + 4, 18}, {HeadX - 4, 18}}}),
               'w');
    arms(f, 23, 'y');
    return f.parts();
}

std::vector<Part> queen()
{
    Figure f;
    // A rose on a long stem, held up on the left.
    f.add(curve({HoldX, 8}, {HoldX - 1, 18}, {HoldX, 30}, 2.4), 'K');
    f.add(curve({HoldX, 8}, {HoldX - 1, 18}, {HoldX, 30}, 1.0), 't');
    for (double side : {-1.0, 1.0}) {
        const double ly = side < 0 ? 12.5 : 16;
        f.add(ellipse(HoldX + side * 2.6, ly, 3.3, 2.0), 'K');
        f.add(ellipse(HoldX + side * 2.6, ly, 2.4, 1.2), 't');
    }
    f.outlinedEllipse(HoldX, 5, 3.6, 3.4, 'R');
    f.add(ring(HoldX, 5, 1.9, 1.8, 0.9), 'd');
    f.add(circle(HoldX, 5, 0.8), 'y');

    // Long hair falling to the shoulders, the face, a crown.
    f.outlined(arch(9, 3.5, 22), 'o');
    face(f, 12.8, 5.6, 6.6);
    f.outlined({{HeadX - 6.5, 6.5}, {HeadX - 7, 1}, {HeadX - 3.5, 3.2}, {HeadX, 0}, {HeadX + 3.5, 3.2},
                {HeadX + 7, 1}, {HeadX + 6.5, 6.5}},
               'y');
    f.add(circle(HeadX, 4.4, 1.1), 'R');
    for (double dx : {-4.0, 4.0}) f.add(circle(HeadX + dx, 5.1, 0.8), 'B');

    // The gown: garment colour, a white bodice laced in gold, a necklace.
    f.outlined(shoulders(20, 4.5, 16.5), 'a');
    f.outlined({{HeadX - 5, 20}, {HeadX + 5, 20}, {HeadX + 3, 31}, {HeadX - 3, 31}}, 'w');
    for (double y : {23.0, 26.0, 29.0}) f.add(stroke({{HeadX - 1.8, y}, {HeadX + 1.8, y + 1.4}}, 0.9), 'y');
    f.add(curve({HeadX - 4.5, 19.5}, {HeadX, 23.5}, {HeadX + 4.5, 19.5}, 1.0), 'y');
    f.add(circle(HeadX, 21.6, 1.0), 'R');
    arms(f, 24.5, 'w');
    return f.parts();
}

std::vector<Part> king()
{
    Figure f;
    // A sword held upright on the left.
    f.outlined({{HoldX - 1.4, 19}, {HoldX - 1.4, 2.5}, {HoldX, 0.2}, {HoldX + 1.4, 2.5}, {HoldX + 1.4, 19}}, 'g');
    f.add(rect(HoldX - 0.25, 3, 0.5, 15), 'w');
    f.add(roundRect(HoldX - 5, 18.5, 10, 2.8, 1.2), 'K');
    f.add(roundRect(HoldX - 4.2, 19.2, 8.4, 1.4, 0.6), 'y');
    f.add(rect(HoldX - 1.3, 21, 2.6, 8), 'K');
    f.add(rect(HoldX - 0.6, 21, 1.2, 8), 'n');

    // Hair, the face with beard and moustache, a tall crown.
    f.outlined(arch(8.5, 4, 18), 'o');
    face(f, 12.5, 6, 6.6);
    f.outlined(join({{{HeadX - 6.5, 12.5}},
                     curvePoints({HeadX - 6.5, 14}, {HeadX - 4.5, 23}, {HeadX, 23.5}, 8),
                     curvePoints({HeadX, 23.5}, {HeadX + 4.5, 23}, {HeadX + 6.5, 14}, 8),
                     {{HeadX + 6.5, 12.5}, {HeadX + 3.5, 15.4}, {HeadX - 4, 15.4}}}),
               'o');
    f.add(curve({HeadX - 4.8, 16.8}, {HeadX - 0.4, 13.8}, {HeadX + 4, 16.8}, 1.5), 'o');
    f.add(ellipse(HeadX - 0.4, 17.5, 1.6, 0.6), 'R');
    f.outlined({{HeadX - 7, 6.5}, {HeadX - 7.5, 0.5}, {HeadX - 4, 3}, {HeadX, -0.5}, {HeadX + 4, 3},
                {HeadX + 7.5, 0.5}, {HeadX + 7, 6.5}},
               'y');
    f.add(rect(HeadX - 7, 5, 14, 0.9), 'K');
    for (double dx : {-4.5, 0.0, 4.5}) f.add(circle(HeadX + dx, 3.6 + (dx == 0 ? -0.2 : 0.3), 0.9), dx == 0 ? 'R' : 'B');

    // The robe with an ermine collar and a gold front.
    f.outlined(shoulders(19, 5, 17), 'a');
    f.outlined({{HeadX - 3.2, 21}, {HeadX + 3.2, 21}, {HeadX + 3.6, 31}, {HeadX - 3.6, 31}}, 'y');
    for (double y : {24.0, 28.0}) f.add(circle(HeadX, y, 1.0), 'R');
    f.outlined(join({curvePoints({HeadX - 9, 19.5}, {HeadX, 25}, {HeadX + 9, 19.5}, 10),
                     curvePoints({HeadX + 9, 19.5}, {HeadX, 21}, {HeadX - 9, 19.5}, 10)}),
               'w');
    for (double dx : {-6.0, -2.5, 2.5, 6.0}) f.add(rect(HeadX + dx - 0.4, 20.6 + (dx * dx < 10 ? 1.2 : 0), 0.8, 1.2), 'K');
    arms(f, 24.5, 'w');
    return f.parts();
}

}  // namespace

std::vector<Part> courtFigure(int rank)
{
    switch (rank) {
    case 10: return jack();
    case 11: return queen();
    default: return king();
    }
}

}  // namespace acesup::cardgen
