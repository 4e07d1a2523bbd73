/*
 * Checks how draw composes one frame of a KuzoView on a recording canvas: the clear, the figure
 * under its heading's transform, the sleeping z's, the speech bubble, and their order. Framed
 * builds a view on a fake platform, lets each test adjust it, draws once and keeps the recorded
 * calls. The tests then sort those calls by operation and paint colour. The z tests pin each z's
 * phase, size, alpha and position against the clock. The bubble tests call drawBubble directly
 * with a scripted text measure to pin its layout across widths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/Constants.h"
#include "pet/KuzoView.h"
#include "render/Frame.h"
#include "render/Picks.h"
#include "render/RecordingCanvas.h"
#include "support/FakePlatform.h"

namespace kuzo {
namespace {

using test::Call;
using test::RecordingCanvas;

// Members are built in declaration order, so fake exists before view takes its platform.
struct Framed {
    test::FakePlatform fake;
    KuzoView view{{0, 0, VW, VH}, fake.platform};
    RecordingCanvas canvas;

    explicit Framed(const std::function<void(KuzoView&)>& setUp) {
        // Set before setUp runs, so a test's setUp can still change it.
        view.blink = 3;
        setUp(view);
        draw(view, canvas);
    }
    // Pointers into canvas.calls; they stay valid only while the canvas records nothing more.
    std::vector<const Call*> texts() const {
        std::vector<const Call*> out;
        for (const Call& c : canvas.calls)
            if (c.op == "drawText") out.push_back(&c);
        return out;
    }
};

// ---- Composition ----------------------------------------------------------

struct MirrorCase {
    const char* name;
    double dir;
    double sx;  // horizontal scale of the figure
};

class Mirroring : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(Mirroring, OnlyTheFigureTurnsWithTheHeading) {
    Framed f([&](KuzoView& v) {
        v.mode = Mode::sleep;
        v.dir = GetParam().dir;
        v.talk("Hmm.");
    });
    const auto& calls = f.canvas.calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, "clear");
    EXPECT_EQ(calls.front().rect, (Rect{0, 0, VW, VH}));

    // Apart from the clear, each call is sorted by paint: figure calls must carry the heading's
    // horizontal scale and an x shift of 80, while z's and bubble stay unscaled at the origin.
    for (const Call& c : calls) {
        if (c.op == "clear") continue;
        // The figure paints with the palette; the bubble in black and white.
        bool bubbleOrZ = c.op == "drawText" || c.paint() == test::BLACK || c.paint() == test::WHITE;
        if (bubbleOrZ) {
            EXPECT_EQ(c.m.a, 1) << c.op;
            EXPECT_EQ(c.m.e, 0) << c.op;
        } else {
            EXPECT_EQ(c.m.a, GetParam().sx) << c.op;
            EXPECT_EQ(c.m.e, 80) << c.op;
        }
    }
    // The club lies on the ground ahead of the sleeper: right of centre facing
    // right, left of it facing left.
    auto clubs = test::filledEllipses(calls, cClub);
    ASSERT_EQ(clubs.size(), 1u);
    // Facing right (sx = 1), the club's centre maps to 80 + 48 = 128; facing left (sx = -1), it
    // maps to 32. Both stay at height 8.
    test::expectNear(clubs[0].m.apply(test::centre(clubs[0].rect)), {80 + GetParam().sx * 48, 8});
    // Zero depth means every save made during the frame was matched by a restore.
    EXPECT_EQ(f.canvas.depth(), 0);
}

// Only the sign of dir counts: 0 gives the same scale as a rightward heading, and -0.001 the same
// as a leftward one.
INSTANTIATE_TEST_SUITE_P(Headings, Mirroring,
                         ::testing::Values(MirrorCase{"Right", 1, 1}, MirrorCase{"Left", -1, -1},
                                           MirrorCase{"ZeroFacesRight", 0, 1},
                                           MirrorCase{"SlightlyLeft", -0.001, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Composition, SleeperWithSpeechDrawsFigureThenZsThenBubble) {
    Framed f([](KuzoView& v) {
        v.mode = Mode::sleep;
        v.talk("Zzz?");
    });
    std::vector<std::string> order;
    for (const Call& c : f.canvas.calls) {
        // Each call is labelled, then runs of one label collapse to a single entry, so the order
        // lists each part once per unbroken stretch.
        std::string part = c.op == "clear" ? "clear"
                           : c.op == "drawText" && c.text == "z" ? "z"
                           : c.op == "drawText" || c.paint() == test::BLACK || c.paint() == test::WHITE
                               ? "bubble"
                               : "figure";
        if (order.empty() || order.back() != part) order.push_back(part);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "figure", "z", "bubble"}));
    // The three z's plus the single bubble line.
    ASSERT_EQ(f.texts().size(), 4u);
    EXPECT_EQ(f.texts().back()->text, "Zzz?");
}

struct ExtrasCase {
    const char* name;
    Mode mode;
    std::optional<std::string> say;
    int zs;
    bool bubble;
};

class Extras : public ::testing::TestWithParam<ExtrasCase> {};

TEST_P(Extras, ZsOnlyAsleepAndABubbleOnlyWithSomethingToSay) {
    const ExtrasCase& ec = GetParam();
    Framed f([&](KuzoView& v) {
        v.mode = ec.mode;
        v.say = ec.say;
    });
    int zs = 0, bubbles = 0;
    // A z is a "z" text not in the bubble's 12-point font; any other text counts toward the
    // bubble.
    for (const Call* t : f.texts()) (t->text == "z" && t->font.size != 12 ? zs : bubbles)++;
    for (const Call& c : f.canvas.calls)
        if (c.op == "fillRoundedRect") ++bubbles;
    EXPECT_EQ(zs, ec.zs);
    EXPECT_EQ(bubbles, ec.bubble ? 2 : 0);  // its body and its text
}

// An empty line still draws a bubble; only an absent say leaves it out.
INSTANTIATE_TEST_SUITE_P(Cases, Extras,
                         ::testing::Values(ExtrasCase{"Standing", Mode::idle, std::nullopt, 0, false},
                                           ExtrasCase{"StandingTalking", Mode::idle, "UGG.", 0, true},
                                           ExtrasCase{"Asleep", Mode::sleep, std::nullopt, 3, false},
                                           ExtrasCase{"AsleepTalking", Mode::sleep, "Hmm.", 3, true},
                                           ExtrasCase{"EmptyLineStillABubble", Mode::walk, "", 0, true},
                                           ExtrasCase{"FlyingTalking", Mode::air, "WHEEE!", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Z's ------------------------------------------------------------------

struct ZCase {
    double clock;
    std::array<double, 3> t;
};

class Zzz : public ::testing::TestWithParam<ZCase> {};

// Each z's phase is t = frac(clock / 2 + i / 3), a third of a cycle apart. As t goes from 0 to 1,
// size runs from 10 to 18, alpha from 1 to 0, and position climbs from (94, 62) by (22, 50).
TEST_P(Zzz, RiseGrowAndFadeOverTwoSecondCycles) {
    Framed f([&](KuzoView& v) {
        v.mode = Mode::sleep;
        v.clock = GetParam().clock;
    });
    auto zs = f.texts();
    ASSERT_EQ(zs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        double t = GetParam().t[i];
        const Call& z = *zs[i];
        EXPECT_EQ(z.text, "z");
        EXPECT_EQ(z.font.name, "ChalkboardSE-Bold");
        EXPECT_NEAR(z.font.size, 10 + 8 * t, 1e-9);
        EXPECT_NEAR(z.color.a, 1 - t, 1e-9);
        EXPECT_EQ(z.color.r, 0.15);
        EXPECT_EQ(z.color.g, 0.15);
        EXPECT_EQ(z.color.b, 0.15);
        test::expectNear(z.at, {94 + 22 * t, 62 + 50 * t}, 1e-9);
        EXPECT_EQ(z.m.a, 1);
        EXPECT_EQ(z.m.e, 0);
    }
}

// At clock 1.5 the first phase is 0.75, while 0.75 + 1/3 wraps to 1/12 and 0.75 + 2/3 wraps to
// 5/12.
INSTANTIATE_TEST_SUITE_P(Clocks, Zzz,
                         ::testing::Values(ZCase{0, {0, 1.0 / 3, 2.0 / 3}},
                                           ZCase{0.4, {0.2, 8.0 / 15, 13.0 / 15}},
                                           ZCase{2.4, {0.2, 8.0 / 15, 13.0 / 15}},  // one cycle later
                                           ZCase{1.5, {0.75, 1.0 / 12, 5.0 / 12}}));

TEST(Zzz, WorkedExampleAtClockPointFour) {
    Framed f([](KuzoView& v) {
        v.mode = Mode::sleep;
        v.clock = 0.4;
    });
    auto zs = f.texts();
    ASSERT_EQ(zs.size(), 3u);
    // For the first z, t = 0.2: size 10 + 1.6 = 11.6, alpha 0.8, position (94 + 4.4, 62 + 10) =
    // (98.4, 72).
    const double sizes[] = {11.6, 14.27, 16.93};
    const double alphas[] = {4.0 / 5, 7.0 / 15, 2.0 / 15};
    const Point at[] = {{98.4, 72}, {105.73, 88.67}, {113.07, 105.33}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(zs[i]->font.size, sizes[i], 0.005);
        EXPECT_NEAR(zs[i]->color.a, alphas[i], 1e-9);
        test::expectNear(zs[i]->at, at[i]);
    }
}

// ---- Bubble ---------------------------------------------------------------

struct BubbleCase {
    const char* name;
    double tw, th;
    double bx, bw;
};

class Bubble : public ::testing::TestWithParam<BubbleCase> {};

// drawBubble must measure the text exactly once, in the 12-point bubble font, then draw the tail,
// the body, a patch and the text in that order.
TEST_P(Bubble, BodyTailPatchAndTextFitTheMeasuredLine) {
    const BubbleCase& bc = GetParam();
    RecordingCanvas c;
    std::vector<Font> asked;
    // Records each font asked for and returns the case's size, so the layout depends on tw and th
    // alone.
    c.measure = [&](const std::string&, const Font& f) {
        asked.push_back(f);
        return TextSize{bc.tw, bc.th};
    };
    drawBubble("UGG.", c);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, "ChalkboardSE-Bold");
    EXPECT_EQ(asked[0].size, 12);

    std::vector<std::string> ops;
    for (const Call& call : c.calls) ops.push_back(call.op + ":" + test::colourName(call.paint()));
    ASSERT_EQ(ops, (std::vector<std::string>{"fillPath:white", "strokePath:black", "fillRoundedRect:white",
                                             "strokeRoundedRect:black", "fillRect:white", "drawText:black"}));

    // The tail's base at y = 99 lies just inside the body, which starts at 98; its tip is at (86,
    // 88).
    const Call& tail = c.calls[0];
    std::vector<Point> tailPoints;
    for (const auto& e : tail.path.elements()) tailPoints.push_back(e.p);
    EXPECT_EQ(tailPoints, (std::vector<Point>{{82, 99}, {86, 88}, {92, 99}}));
    EXPECT_EQ(tail.path.elements().back().op, Path::Op::Line) << "the tail is open: no stroke across its top";
    EXPECT_EQ(c.calls[1].path.elements().size(), 3u);
    EXPECT_EQ(c.calls[1].style.width, 2);

    for (int i : {2, 3}) {
        const Call& body = c.calls[i];
        EXPECT_NEAR(body.rect.x, bc.bx, 1e-9);
        EXPECT_NEAR(body.rect.w, bc.bw, 1e-9);
        EXPECT_EQ(body.rect.y, 98);
        EXPECT_EQ(body.rect.h, bc.th + 8);
        EXPECT_EQ(body.rx, 9);
        EXPECT_EQ(body.ry, 9);
    }
    EXPECT_EQ(c.calls[3].style.width, 2);
    // The white patch spans x = 83 to 91 and y = 98 to 101, covering the body's outline where the
    // tail's base meets it.
    EXPECT_EQ(c.calls[4].rect, (Rect{83, 98, 8, 3}));

    const Call& text = c.calls[5];
    EXPECT_EQ(text.text, "UGG.");
    EXPECT_EQ(text.font.size, 12);
    // The text is centred across the body and sits 4 above its bottom edge, half of the 8 added to
    // the text height.
    test::expectNear(text.at, {bc.bx + (bc.bw - bc.tw) / 2, 102}, 1e-9);
}

// Width is bw = min(tw + 16, 156) and x = min(86 - bw / 2, 158 - bw). For example, tw 129 gives bw
// 145; centring would put the right edge past 158, so x is 13. With tw 200 the body is capped at
// 156, and the text starts at 2 + (156 - 200) / 2 = -20.
INSTANTIATE_TEST_SUITE_P(
    Widths, Bubble,
    ::testing::Values(BubbleCase{"Narrow", 100, 15, 28, 116},       // centred on 86
                      BubbleCase{"Empty", 0, 15, 78, 16},
                      BubbleCase{"JustCentred", 127, 15, 14.5, 143},  // still centred on 86
                      BubbleCase{"WidestCentred", 128, 15, 14, 144},
                      BubbleCase{"PushedLeft", 129, 15, 13, 145},  // right edge held at 158
                      BubbleCase{"Widest", 140, 15, 2, 156},
                      BubbleCase{"TooWide", 200, 20, 2, 156},  // text runs past both sides
                      BubbleCase{"Tall", 60, 40, 48, 76}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuzo
