/*
 * Checks drawKuzo by drawing one KuzoView into a RecordingCanvas and reading back the recorded
 * calls. Drawn builds the view on a fake platform, opens the eyes, applies a per-case setup and
 * draws once, so every test sees a single frame. Pose cases compare limb ends, feet, club head and
 * the bob translation with hand-worked numbers. Face cases classify eyes and mouth through test
 * helpers. The drawing-list tests compare the whole sequence of "op:colour" strings, and the
 * stroke tests check styles, rims and that the transform stack is balanced afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "app/Constants.h"
#include "pet/KuzoView.h"
#include "render/Figure.h"
#include "render/Picks.h"
#include "render/RecordingCanvas.h"
#include "support/FakePlatform.h"

namespace kuzo {
namespace {

using test::Call;
using test::Eyes;
using test::Mouth;
using test::RecordingCanvas;

// fake is declared before view, so fake.platform already exists when view is initialised; members
// are initialised in declaration order.
struct Drawn {
    test::FakePlatform fake;
    KuzoView view{{0, 0, VW, VH}, fake.platform};
    RecordingCanvas canvas;

    explicit Drawn(const std::function<void(KuzoView&)>& setUp) {
        // Set before setUp, so the eyes are open unless a case changes blink; the face cases show
        // that only negative values close them.
        view.blink = 3;
        setUp(view);
        drawKuzo(view, canvas);
    }
    const std::vector<Call>& calls() const { return canvas.calls; }
};

// Labels the point being compared so a failure names it.
void expectNear(Point got, Point want, const char* what) {
    SCOPED_TRACE(what);
    test::expectNear(got, want);
}

// ---- Pose geometry --------------------------------------------------------

struct PoseCase {
    const char* name;
    std::function<void(KuzoView&)> setUp;
    double bob;                     // translation of everything above the legs
    Point backHand;                 // before the bob translation
    Point frontHand;                // before the bob translation
    Point clubHead;                 // where the club head's centre lands
    std::array<Point, 2> feet;      // centres, back foot first
    std::array<double, 2> legEndX;  // lower ends, back leg first
};

class PoseGeometry : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseGeometry, LimbsFeetAndClubSitWhereThePoseSays) {
    const PoseCase& pc = GetParam();
    Drawn d(pc.setUp);

    // cSkinD limbs are filtered out; only the back arm uses that colour, so exactly one is
    // expected.
    auto back = test::limbs(d.calls(), cSkinD);
    ASSERT_EQ(back.size(), 1u);
    // m.f is the vertical offset of the recorded transform, which must equal the pose's bob.
    EXPECT_NEAR(back[0].m.f, pc.bob, 0.005);
    expectNear(back[0].q, pc.backHand, "back hand");

    // Skin limbs: back leg, front leg, then the front arm.
    auto skin = test::limbs(d.calls(), cSkin);
    ASSERT_EQ(skin.size(), 3u);
    // The front arm always starts at the shoulder (11, 44), whatever the pose.
    expectNear(skin[2].p, {11, 44}, "shoulder");
    expectNear(skin[2].q, pc.frontHand, "front hand");
    EXPECT_NEAR(skin[2].m.f, pc.bob, 0.005);
    for (int leg = 0; leg < 2; ++leg) {
        EXPECT_NEAR(skin[leg].q.x, pc.legEndX[leg], 0.005) << "leg " << leg;
        EXPECT_NEAR(skin[leg].m.f, 0, 1e-9) << "legs stay on the ground";
    }

    std::vector<Point> feet;
    for (const Call& c : test::filledEllipses(d.calls(), cHair))
        if (c.rect.h == 7) feet.push_back(test::centre(c.rect));
    ASSERT_EQ(feet.size(), 2u);
    expectNear(feet[0], pc.feet[0], "back foot");
    expectNear(feet[1], pc.feet[1], "front foot");

    auto heads = test::filledEllipses(d.calls(), cClub);
    ASSERT_EQ(heads.size(), 1u);
    // The centre is passed through the call's transform, so the expected value includes the bob:
    // for WalkMidStride, 35.237 + 26 + 1.864.
    expectNear(heads[0].m.apply(test::centre(heads[0].rect)), pc.clubHead, "club head");
    // The spot on the club head: 2 left of and 2 above its centre.
    bool spotted = false;
    for (const Call& s : test::filledEllipses(d.calls(), cSpot)) {
        Point c = s.m.apply(test::centre(s.rect));
        if (std::abs(c.x - (pc.clubHead.x - 2)) < 0.005 && std::abs(c.y - (pc.clubHead.y + 2)) < 0.005)
            spotted = true;
    }
    EXPECT_TRUE(spotted);
}

// sin(1.2) ≈ 0.932, so S12 ≈ 5.592 and B12 ≈ 1.864; C1 ≈ 4.207 and BREATH ≈ 0.673.
const double S12 = 6 * std::sin(1.2);           // walking swing at phase 1.2
const double B12 = 2 * std::abs(std::sin(1.2));  // walking bob at phase 1.2
const double C1 = 5 * std::sin(1.0);            // carried swing at phase 1
const double BREATH = 0.8 * std::sin(2 * 0.5);  // bob at clock 0.5

INSTANTIATE_TEST_SUITE_P(
    Poses, PoseGeometry,
    ::testing::Values(
        PoseCase{"IdleAtClockZero", [](KuzoView& v) { v.mode = Mode::idle; }, 0, {-17, 28}, {19, 33}, {28, 59},
                 {{{-4, 3}, {8, 3}}}, {{-6, 6}}},
        PoseCase{"IdleBreathing",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     // Clock 0.5 gives a bob of 0.8·sin(1) ≈ 0.673, which moves the club head
                     // only; the hands are given before the translation and stay put.
                     v.clock = 0.5;
                 },
                 BREATH, {-17, 28}, {19, 33}, {28, 59 + BREATH}, {{{-4, 3}, {8, 3}}}, {{-6, 6}}},
        PoseCase{"WalkMidStride",
                 [](KuzoView& v) {
                     v.mode = Mode::walk;
                     // Phase 1.2 gives a swing S12 ≈ 5.592, so the leg ends S12 − 6 ≈ −0.408 and 6
                     // − S12 ≈ 0.408 are the literal values in this case.
                     v.phase = 1.2;
                 },
                 1.864, {-17, 25.204}, {19, 35.237}, {28, 35.237 + 26 + 1.864}, {{{S12 - 4, 3}, {8 - S12, 3}}},
                 {{-0.408, 0.408}}},
        PoseCase{"WalkStartled",
                 [](KuzoView& v) {
                     v.mode = Mode::walk;
                     v.phase = 1.2;
                     // Startle raises both hands to (−21, 62) and (21, 63) while the walk's leg
                     // swing and bob stay.
                     v.startle = 0.5;
                 },
                 B12, {-21, 62}, {21, 63}, {32, 80 + B12}, {{{S12 - 4, 3}, {8 - S12, 3}}}, {{S12 - 6, 6 - S12}}},
        PoseCase{"IdleStartled",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     v.startle = 0.1;
                 },
                 0, {-21, 62}, {21, 63}, {32, 80}, {{{-4, 3}, {8, 3}}}, {{-6, 6}}},
        PoseCase{"CarriedDangling",
                 [](KuzoView& v) {
                     v.mode = Mode::carried;
                     // Phase 1 swings the legs by C1 ≈ 4.207 and adds no bob.
                     v.phase = 1;
                 },
                 0, {-21, 62}, {21, 63}, {32, 80}, {{{C1 - 4, 3}, {8 - C1, 3}}}, {{C1 - 6, 6 - C1}}},
        PoseCase{"AirArmsUp", [](KuzoView& v) { v.mode = Mode::air; }, 0, {-21, 62}, {21, 63}, {32, 80},
                 {{{-4, 3}, {8, 3}}}, {{-6, 6}}},
        PoseCase{"Asleep",
                 [](KuzoView& v) {
                     // Lying down: a bob of −10, feet at height 4 and the club head at (48, 4).
                     v.mode = Mode::sleep;
                     v.phase = 1.2;  // ignored asleep
                 },
                 -10, {-17, 28}, {16, 26}, {48, 4}, {{{15, 4}, {25, 4}}}, {{12, 22}}},
        PoseCase{"AsleepStartledRaisesOnlyTheBackArm",
                 [](KuzoView& v) {
                     v.mode = Mode::sleep;
                     // Startle raises the back hand to (−21, 62) while the front hand stays at
                     // (16, 26).
                     v.startle = 1;
                 },
                 -10, {-21, 62}, {16, 26}, {48, 4}, {{{15, 4}, {25, 4}}}, {{12, 22}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Face -----------------------------------------------------------------

struct FaceCase {
    const char* name;
    std::function<void(KuzoView&)> setUp;
    Eyes eyes;
    Mouth::Kind mouth;
    double mouthHeight;  // open mouths only
};

class Face : public ::testing::TestWithParam<FaceCase> {};

TEST_P(Face, EyesAndMouthFollowThePetsState) {
    const FaceCase& fc = GetParam();
    Drawn d(fc.setUp);
    EXPECT_EQ(test::eyesOf(d.calls()), fc.eyes);
    Mouth m = test::mouthOf(d.calls());
    EXPECT_EQ(m.kind, fc.mouth);
    // Height is compared only for open mouths; the 0 in other cases is never read.
    if (fc.mouth == Mouth::Open) {
        EXPECT_NEAR(m.height, fc.mouthHeight, 1e-9);
    }
}

const double CHEW_01 = std::abs(std::sin(1.4)) * 6 + 2;  // about 7.91
// Clock 0.3 gives |sin 4.2|·6 + 2 ≈ 0.872·6 + 2 ≈ 7.23.
const double CHEW_03 = std::abs(std::sin(4.2)) * 6 + 2;

INSTANTIATE_TEST_SUITE_P(
    Faces, Face,
    ::testing::Values(
        FaceCase{"Standing", [](KuzoView& v) { v.mode = Mode::idle; }, Eyes::Dots, Mouth::Smile, 0},
        FaceCase{"BlinkExactlyZeroIsOpen",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     // Exactly 0 keeps the eyes open; only values below zero close them.
                     v.blink = 0;
                 },
                 Eyes::Dots, Mouth::Smile, 0},
        FaceCase{"BlinkBelowZeroCloses",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     v.blink = -0.001;
                 },
                 Eyes::Closed, Mouth::Smile, 0},
        FaceCase{"BlinkClosesWhileWalking",
                 [](KuzoView& v) {
                     v.mode = Mode::walk;
                     v.blink = -1;
                 },
                 Eyes::Closed, Mouth::Smile, 0},
        FaceCase{"BlinkClosesWhileCarried",
                 [](KuzoView& v) {
                     v.mode = Mode::carried;
                     v.blink = -1;
                 },
                 Eyes::Closed, Mouth::Smile, 0},
        FaceCase{"BlinkBeatsFeeding",
                 [](KuzoView& v) {
                     v.feeding = true;
                     // No mode is set here; closed eyes and the fixed open mouth of height 9
                     // appear together.
                     v.blink = -1;
                 },
                 Eyes::Closed, Mouth::Open, 9},
        FaceCase{"AsleepWhateverBlink", [](KuzoView& v) { v.mode = Mode::sleep; }, Eyes::Closed, Mouth::Round, 0},
        FaceCase{"AsleepStartled",
                 [](KuzoView& v) {
                     v.mode = Mode::sleep;
                     v.startle = 1;
                 },
                 Eyes::Closed, Mouth::Round, 0},
        FaceCase{"StartledWideEyesButSmiles",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     v.startle = 0.3;
                 },
                 Eyes::Wide, Mouth::Smile, 0},
        FaceCase{"Feeding",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     v.feeding = true;
                 },
                 Eyes::Wide, Mouth::Open, 9},
        FaceCase{"FeedingBeatsChewing",
                 [](KuzoView& v) {
                     v.feeding = true;
                     v.chew = 1;
                     // Feeding fixes the mouth height at 9 whatever the chew and clock.
                     v.clock = 0.1;
                 },
                 Eyes::Wide, Mouth::Open, 9},
        FaceCase{"Chewing",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     v.chew = 1;
                     v.clock = 0.1;
                 },
                 Eyes::Dots, Mouth::Open, CHEW_01},
        FaceCase{"ChewingMouthNeverShut",
                 [](KuzoView& v) {
                     v.chew = 0.5;
                     // At clock 0, |sin 0|·6 + 2 = 2, the smallest opening, so a chewing mouth
                     // never closes.
                     v.clock = 0;
                 },
                 Eyes::Dots, Mouth::Open, 2},
        FaceCase{"ChewRunOutSmiles",
                 [](KuzoView& v) {
                     v.mode = Mode::idle;
                     // With chew at 0 the mouth goes back to a smile.
                     v.chew = 0;
                     v.clock = 0.1;
                 },
                 Eyes::Dots, Mouth::Smile, 0},
        FaceCase{"AsleepChewing",
                 [](KuzoView& v) {
                     v.mode = Mode::sleep;
                     v.chew = 1;
                     // Asleep the eyes stay closed, but chewing still opens the mouth to CHEW_03.
                     v.clock = 0.3;
                 },
                 Eyes::Closed, Mouth::Open, CHEW_03},
        FaceCase{"AsleepFeeding",
                 [](KuzoView& v) {
                     v.mode = Mode::sleep;
                     v.feeding = true;
                 },
                 Eyes::Closed, Mouth::Open, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Face, OpenMouthIsCentredUnderTheNose) {
    Drawn d([](KuzoView& v) {
        v.chew = 1;
        v.clock = 0.1;
    });
    auto mouths = test::filledEllipses(d.calls(), cMouth);
    ASSERT_EQ(mouths.size(), 1u);
    // The open mouth's ellipse is centred at (8, 51).
    test::expectNear(test::centre(mouths[0].rect), {8, 51}, 1e-9);
}

// ---- Drawing list ---------------------------------------------------------

std::vector<std::string> limb(const char* colour) { return {"strokePath:line", std::string("strokePath:") + colour}; }
// Names calls the way test::trace does: limb is a line-coloured rim then the coloured pass,
// outlined is a fill then a line-coloured outline, plain a fill alone.
std::vector<std::string> outlined(const char* colour) {
    return {std::string("fillEllipse:") + colour, "strokeEllipse:line"};
}
std::vector<std::string> plain(const char* colour) { return {std::string("fillEllipse:") + colour}; }

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Everything between the legs and the front arm, which every pose shares
// apart from the face.
std::vector<std::string> body(std::vector<std::string> eyes, std::vector<std::string> mouth) {
    // Seven spot fills on the tunic.
    auto spots = std::vector<std::string>(7, "fillEllipse:spot");
    return join({limb("skinD"), {"fillPath:tunic"}, spots, {"strokePath:line"}, outlined("hair"),
                 outlined("skin"), outlined("skinD"), {"fillPath:hair"}, plain("hair"), limb("hair"), eyes,
                 outlined("skinD"), mouth});
}

TEST(DrawingList, StandingPoseInOrder) {
    Drawn d([](KuzoView& v) { v.mode = Mode::idle; });
    // Each leg is drawn as its limb followed by its outlined foot, back leg first.
    auto legs = join({limb("skin"), outlined("hair"), limb("skin"), outlined("hair")});
    // Dot eyes are two line-coloured fills and the smile one stroke; the front arm, club shaft,
    // club head and spot come last.
    auto expected = join({legs, body({"fillEllipse:line", "fillEllipse:line"}, {"strokePath:line"}),
                          limb("skin"), limb("club"), outlined("club"), plain("spot")});
    EXPECT_EQ(test::trace(d.calls()), expected);
}

TEST(DrawingList, SleepingPoseInOrder) {
    Drawn d([](KuzoView& v) { v.mode = Mode::sleep; });
    auto club = join({limb("club"), outlined("club"), plain("spot")});
    auto legs = join({limb("skin"), outlined("hair"), limb("skin"), outlined("hair")});
    // Asleep the club is drawn first, behind the legs; closed eyes are a single stroke, the round
    // mouth an outlined mouth-coloured ellipse, and the front arm ends the list.
    auto expected = join({club, legs, body({"strokePath:line"}, outlined("mouth")), limb("skin")});
    EXPECT_EQ(test::trace(d.calls()), expected);
}

TEST(DrawingList, WideEyesArePupilsOverWhites) {
    Drawn d([](KuzoView& v) { v.startle = 1; });
    std::vector<std::string> eyes;
    std::vector<Rect> rects;
    for (const Call& c : d.calls()) {
        // Picks the eye ellipses by their top edge lying between 58 and 61.
        if ((c.op == "fillEllipse" || c.op == "strokeEllipse") && c.rect.y > 58 && c.rect.y < 61) {
            eyes.push_back(c.op + ":" + test::colourName(c.paint()));
            rects.push_back(c.rect);
        }
    }
    // Two whites, each filled then outlined, come before the two pupils, which gives six
    // rectangles.
    EXPECT_EQ(eyes, join({outlined("white"), outlined("white"), plain("line"), plain("line")}));
    ASSERT_EQ(rects.size(), 6u);
    // Pupils sit one unit ahead of the eye centres.
    test::expectNear(test::centre(rects[4]), {8, 62}, 1e-9);
    test::expectNear(test::centre(rects[5]), {14, 62}, 1e-9);
}

// ---- Strokes and transform --------------------------------------------------

TEST(Strokes, RoundEndsDarkRimsAndTheTransformComesBack) {
    for (Mode mode : {Mode::idle, Mode::walk, Mode::sleep, Mode::carried, Mode::air}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Drawn d([mode](KuzoView& v) {
            v.mode = mode;
            v.phase = 0.7;
            v.clock = 0.3;
        });
        const auto& calls = d.calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            const Call& c = calls[i];
            // rfind at position 0 tests whether the op starts with "stroke".
            if (c.op.rfind("stroke", 0) != 0) continue;
            EXPECT_EQ(c.style.cap, LineCap::Round);
            EXPECT_EQ(c.style.join, LineJoin::Round);
            if (c.op == "strokeEllipse") {
                EXPECT_EQ(c.style.stroke, cLine);
                EXPECT_EQ(c.style.width, 1.5);
            }
            // A coloured limb pass follows the same segment in the line colour,
            // 3 units wider: a 1.5 rim each side.
            if (c.op == "strokePath" && c.style.stroke != cLine) {
                ASSERT_GT(i, 0u);
                // The rim is the call just before the coloured pass.
                const Call& rim = calls[i - 1];
                EXPECT_EQ(rim.op, "strokePath");
                EXPECT_EQ(rim.style.stroke, cLine);
                EXPECT_EQ(rim.style.width, c.style.width + 3);
                ASSERT_EQ(rim.path.elements().size(), 2u);
                // The rim is one segment of two elements, ending at the same point as the coloured
                // pass.
                EXPECT_EQ(rim.path.elements()[1].p, c.path.elements()[1].p);
            }
        }
        // The bob translation is undone on return.
        d.canvas.fillRect({0, 0, 1, 1});
        const test::Affine& after = d.canvas.calls.back().m;
        EXPECT_EQ(after.e, 0);
        EXPECT_EQ(after.f, 0);
        EXPECT_EQ(d.canvas.depth(), 0);
    }
}

TEST(Shapes, TunicIsFilledAndOutlinedAlongOneClosedPathAndTheFringeIsFourTeeth) {
    Drawn d([](KuzoView& v) { v.mode = Mode::idle; });
    const Call* fill = nullptr;
    const Call* outline = nullptr;
    const Call* fringe = nullptr;
    for (const Call& c : d.calls()) {
        if (c.op == "fillPath" && c.style.fill == cTunic) fill = &c;
        if (c.op == "fillPath" && c.style.fill == cHair) fringe = &c;
        // The outline is a width-2 stroke with more than two elements, which tells it apart from
        // the two-element limb segments.
        if (c.op == "strokePath" && c.style.width == 2 && c.path.elements().size() > 2) outline = &c;
    }
    ASSERT_TRUE(fill && outline && fringe);
    const auto& els = fill->path.elements();
    ASSERT_EQ(els.size(), 12u);  // move, 9 lines, the curved top, close
    EXPECT_EQ(els.front().p, (Point{-15, 46}));
    EXPECT_EQ(els[10].op, Path::Op::Quad);
    EXPECT_EQ(els[10].ctrl, (Point{0, 53}));
    // The curved top ends back at the starting point (−15, 46) before the close.
    EXPECT_EQ(els[10].p, (Point{-15, 46}));
    EXPECT_EQ(els.back().op, Path::Op::Close);
    ASSERT_EQ(outline->path.elements().size(), els.size());
    // The outline follows the fill point by point, so both trace one path.
    for (size_t i = 0; i < els.size(); ++i) EXPECT_EQ(outline->path.elements()[i].p, els[i].p);

    std::vector<Point> tips;
    for (const auto& e : fringe->path.elements()) {
        EXPECT_NE(e.op, Path::Op::Close);
        // The fringe path stays open; its tips sit at height 66, 5 units apart.
        if (e.p.y == 66) tips.push_back(e.p);
    }
    EXPECT_EQ(tips, (std::vector<Point>{{-8, 66}, {-3, 66}, {2, 66}, {7, 66}}));
}

}  // namespace
}  // namespace kuzo
