/*
 * Helpers that pick parts of the figure out of recorded calls by operation, exact colour, size or
 * a path's first point, and compare points within a tolerance. Because matching is exact, any
 * change to the figure's drawing constants changes what these helpers find.
 */
#pragma once
// Ways to pick the parts of the figure out of a recorded drawing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "render/RecordingCanvas.h"

namespace kuzo::test {

inline constexpr Color WHITE = rgb(1, 1, 1);
inline constexpr Color BLACK = rgb(0, 0, 0);

// Names a colour by its first exact match in this list, or "?" when none matches.
inline std::string colourName(const Color& c) {
    struct Named {
        Color c;
        const char* name;
    };
    for (const Named& n : {Named{cSkin, "skin"}, Named{cSkinD, "skinD"}, Named{cHair, "hair"},
                           Named{cTunic, "tunic"}, Named{cSpot, "spot"}, Named{cClub, "club"},
                           Named{cLine, "line"}, Named{cMouth, "mouth"}, Named{WHITE, "white"},
                           Named{BLACK, "black"}})
        if (n.c == c) return n.name;
    return "?";
}

// One token per drawing call: the operation and the colour it paints with.
inline std::vector<std::string> trace(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.op + ":" + colourName(c.paint()));
    return out;
}

inline Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The default tolerance of 0.005 suits expected values written to two decimals.
inline void expectNear(Point got, Point want, double tolerance = 0.005) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

struct Segment {
    Point p, q;
    Affine m;
    double width;
};

// The coloured passes of the limbs drawn in `inner`, in drawing order.
inline std::vector<Segment> limbs(const std::vector<Call>& calls, const Color& inner) {
    std::vector<Segment> out;
    for (const Call& c : calls) {
        const auto& els = c.path.elements();
        // Only a bare move-then-line stroke counts, so outlines or multi-segment strokes in the
        // same colour are skipped.
        if (c.op == "strokePath" && c.style.stroke == inner && els.size() == 2 && els[0].op == Path::Op::Move &&
            els[1].op == Path::Op::Line)
            out.push_back({els[0].p, els[1].p, c.m, c.style.width});
    }
    return out;
}

inline std::vector<Call> filledEllipses(const std::vector<Call>& calls, const Color& fill) {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.op == "fillEllipse" && c.style.fill == fill) out.push_back(c);
    return out;
}

enum class Eyes { Dots, Wide, Closed, Unknown };

// The first matching call in drawing order decides: a white ellipse means wide eyes, a 3.5-wide
// ellipse in the line colour means dots, and a stroke starting at (5, 62) means closed.
inline Eyes eyesOf(const std::vector<Call>& calls) {
    for (const Call& c : calls) {
        if (c.op == "fillEllipse" && c.style.fill == WHITE) return Eyes::Wide;
        if (c.op == "fillEllipse" && c.style.fill == cLine && c.rect.w == 3.5) return Eyes::Dots;
        if (c.op == "strokePath" && !c.path.elements().empty() && c.path.elements()[0].p == Point{5, 62})
            return Eyes::Closed;
    }
    return Eyes::Unknown;
}

struct Mouth {
    enum Kind { Smile, Round, Open, Unknown } kind = Unknown;
    double height = 0;
};

// A mouth-coloured ellipse 10 wide is open and any other width is round, both keeping their
// height. A stroke from (4, 52) is a smile with height 0, and finding neither gives Unknown.
inline Mouth mouthOf(const std::vector<Call>& calls) {
    for (const Call& c : calls) {
        if (c.op == "fillEllipse" && c.style.fill == cMouth)
            return c.rect.w == 10 ? Mouth{Mouth::Open, c.rect.h} : Mouth{Mouth::Round, c.rect.h};
        if (c.op == "strokePath" && !c.path.elements().empty() && c.path.elements()[0].p == Point{4, 52})
            return {Mouth::Smile, 0};
    }
    return {};
}

}  // namespace kuzo::test
