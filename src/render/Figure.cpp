#include "render/Figure.h"

#include <cmath>

#include "app/Constants.h"

namespace kuzo {
namespace {

constexpr Color WHITE = rgb(1, 1, 1);

// Filled, then outlined in the line colour.
void outlined(Canvas& c, Rect r, const Color& fill) {
    c.setFillColor(fill);
    c.fillEllipse(r);
    c.setStrokeColor(cLine);
    c.setLineWidth(1.5);
    c.strokeEllipse(r);
}

void plain(Canvas& c, Rect r, const Color& fill) {
    c.setFillColor(fill);
    c.fillEllipse(r);
}

// A segment stroked thick in the line colour, then thinner in its own colour:
// a dark rim of (outer - inner) / 2 on each side and round ends.
void limb(Canvas& c, Point p, Point q, double outer, double inner, const Color& color) {
    Path seg;
    seg.moveTo(p).lineTo(q);
    c.setStrokeColor(cLine);
    c.setLineWidth(outer);
    c.strokePath(seg);
    c.setStrokeColor(color);
    c.setLineWidth(inner);
    c.strokePath(seg);
}

// A club whose head is centred on `head`, with the spot up and to the left.
void clubHead(Canvas& c, Point head) {
    outlined(c, {head.x - 7.5, head.y - 7.5, 15, 15}, cClub);
    plain(c, {head.x - 4, head.y + 0.5, 4, 3}, cSpot);
}

struct Pose {
    double swing = 0;
    double bob = 0;
    bool armsUp = false;
};

Pose poseOf(const KuzoView& v) {
    double breathe = 0.8 * std::sin(2 * v.clock);
    bool startled = v.startle > 0;
    switch (v.mode) {
        case Mode::idle: return {0, breathe, startled};
        case Mode::walk: return {6 * std::sin(v.phase), 2 * std::abs(std::sin(v.phase)), startled};
        case Mode::sleep: return {0, -10, startled};
        case Mode::carried: return {5 * std::sin(v.phase), breathe, true};
        case Mode::air: return {0, breathe, true};
    }
    return {};
}

void drawLegs(Canvas& c, const KuzoView& v, const Pose& p) {
    if (v.mode == Mode::sleep) {
        // Stretched forward along the ground.
        limb(c, {-6, 8}, {12, 4}, 10, 7, cSkin);
        outlined(c, {9, 0.5, 12, 7}, cHair);
        limb(c, {4, 8}, {22, 4}, 10, 7, cSkin);
        outlined(c, {19, 0.5, 12, 7}, cHair);
        return;
    }
    // The hips ride with the body; the lower ends stay at height 5 and swing
    // in opposite directions, each foot 2 units ahead of its leg.
    limb(c, {-6, 22 + p.bob}, {p.swing - 6, 5}, 10, 7, cSkin);
    outlined(c, {p.swing - 10.5, -0.5, 13, 7}, cHair);
    limb(c, {6, 22 + p.bob}, {6 - p.swing, 5}, 10, 7, cSkin);
    outlined(c, {1.5 - p.swing, -0.5, 13, 7}, cHair);
}

Path tunicPath() {
    Path t;
    t.moveTo({-15, 46});
    for (Point q : {Point{-17, 18}, Point{-12, 22}, Point{-8, 15}, Point{-3, 21}, Point{2, 14}, Point{7, 21},
                    Point{12, 15}, Point{17, 20}, Point{15, 46}})
        t.lineTo(q);
    t.quadTo({0, 53}, {-15, 46});
    t.close();
    return t;
}

void drawTunic(Canvas& c) {
    Path tunic = tunicPath();
    c.setFillColor(cTunic);
    c.fillPath(tunic);
    for (Point s : {Point{-10.5, 36}, Point{2.5, 28}, Point{-6.5, 23}, Point{6.5, 39}, Point{-13.5, 27},
                    Point{-1.5, 41}, Point{8.5, 23}})
        plain(c, {s.x, s.y, 5, 4}, cSpot);
    // The outline goes over the spots so none pokes out of the hem.
    c.setStrokeColor(cLine);
    c.setLineWidth(2);
    c.strokePath(tunic);
}

void drawHead(Canvas& c) {
    outlined(c, {-18, 50, 32, 30}, cHair);   // back hair
    outlined(c, {-11, 48, 26, 26}, cSkin);   // head
    outlined(c, {-8, 56, 6, 8}, cSkinD);     // ear
    Path fringe;
    for (double x0 = -11; x0 <= 4; x0 += 5) fringe.moveTo({x0, 76}).lineTo({x0 + 3, 66}).lineTo({x0 + 7, 76});
    c.setFillColor(cHair);
    c.fillPath(fringe);
    plain(c, {-14, 69, 28, 10}, cHair);      // hair top
    limb(c, {3, 66.5}, {15, 66}, 5, 2, cHair);  // brow
}

void drawEyes(Canvas& c, const KuzoView& v) {
    if (v.mode == Mode::sleep || v.blink < 0) {
        Path lids;
        lids.moveTo({5, 62}).lineTo({9, 61}).moveTo({11, 61}).lineTo({15, 62});
        c.setStrokeColor(cLine);
        c.setLineWidth(1.5);
        c.strokePath(lids);
    } else if (v.startle > 0 || v.feeding) {
        outlined(c, {4, 59, 6, 6}, WHITE);
        outlined(c, {10, 59, 6, 6}, WHITE);
        plain(c, {6.75, 60.75, 2.5, 2.5}, cLine);
        plain(c, {12.75, 60.75, 2.5, 2.5}, cLine);
    } else {
        plain(c, {5.25, 60.25, 3.5, 3.5}, cLine);
        plain(c, {11.25, 60.25, 3.5, 3.5}, cLine);
    }
}

void drawMouth(Canvas& c, const KuzoView& v) {
    double open = 0;
    if (v.feeding) {
        open = 9;
    } else if (v.chew > 0) {
        open = std::abs(std::sin(14 * v.clock)) * 6 + 2;
    } else if (v.mode == Mode::sleep) {
        outlined(c, {7, 50.5, 4, 3}, cMouth);
        return;
    } else {
        Path smile;
        smile.moveTo({4, 52}).quadTo({8, 50}, {12, 52});
        c.setStrokeColor(cLine);
        c.setLineWidth(1.5);
        c.strokePath(smile);
        return;
    }
    outlined(c, {3, 51 - open / 2, 10, open}, cMouth);
}

void drawClubArm(Canvas& c, const KuzoView& v, const Pose& p) {
    if (v.mode == Mode::sleep) {
        // The hand rests on the belly; the club lies on the ground.
        limb(c, {11, 44}, {16, 26}, 9, 6, cSkin);
    } else if (p.armsUp) {
        limb(c, {11, 44}, {21, 63}, 9, 6, cSkin);
        limb(c, {21, 63}, {32, 80}, 8, 5, cClub);
        clubHead(c, {32, 80});
    } else {
        double handY = 33 + 0.4 * p.swing;
        limb(c, {11, 44}, {19, handY}, 9, 6, cSkin);
        limb(c, {19, handY}, {28, handY + 26}, 8, 5, cClub);
        clubHead(c, {28, handY + 26});
    }
}

}  // namespace

void drawKuzo(const KuzoView& v, Canvas& c) {
    const Pose p = poseOf(v);
    c.setLineCap(LineCap::Round);
    c.setLineJoin(LineJoin::Round);

    if (v.mode == Mode::sleep) {
        limb(c, {30, 3}, {48, 4}, 8, 5, cClub);
        clubHead(c, {48, 4});
    }
    drawLegs(c, v, p);

    c.save();
    c.translate(0, p.bob);
    Point backHand = p.armsUp ? Point{-21, 62} : Point{-17, 28 - 0.5 * p.swing};
    limb(c, {-11, 44}, backHand, 9, 6, cSkinD);
    drawTunic(c);
    drawHead(c);
    drawEyes(c, v);
    outlined(c, {12.5, 54, 7, 6}, cSkinD);  // nose
    drawMouth(c, v);
    drawClubArm(c, v, p);
    c.restore();
}

}  // namespace kuzo
