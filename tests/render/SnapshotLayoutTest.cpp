/*
 * Checks the pose sheet and the icon drawn into recording canvases. The sheet is drawn once per
 * suite and shared: a background fill, then one layer per pose. Each layer is a full redraw of a
 * view, whose z's, bubble text, mirroring, eyes and mouth are read with the pick helpers. The icon
 * test checks the gradient square and that the figure follows at eight times scale with no bubble
 * or z's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/Constants.h"
#include "render/Picks.h"
#include "render/RecordingCanvas.h"
#include "render/Snapshot.h"
#include "support/FakePlatform.h"

namespace kuzo {
namespace {

using test::Call;
using test::RecordingCanvas;

struct CellCase {
    int cell;
    bool mirrored;
    int zs;
    std::optional<std::string> bubble;
    test::Eyes eyes;
    test::Mouth::Kind mouth;
};

class SheetCell : public ::testing::TestWithParam<CellCase> {
protected:
    // Drawn once for every test of the suite, TEST_F and TEST_P alike; the sheet is deleted before
    // the platform it was drawn with.
    static void SetUpTestSuite() {
        fake_ = new test::FakePlatform;
        sheet_ = new RecordingCanvas;
        drawPoseSheet(fake_->platform, *sheet_);
    }
    static void TearDownTestSuite() {
        delete sheet_;
        delete fake_;
    }
    static test::FakePlatform* fake_;
    static RecordingCanvas* sheet_;
};
test::FakePlatform* SheetCell::fake_ = nullptr;
RecordingCanvas* SheetCell::sheet_ = nullptr;

TEST_F(SheetCell, BackgroundFirstThenSixLayersSideBySide) {
    const auto& calls = sheet_->calls;
    // POSES cells, each 160 wide, sit side by side over the background, cell i starting at x = 160
    // i.
    ASSERT_EQ(calls.size(), 1u + POSES);
    EXPECT_EQ(calls[0].op, "fillRect");
    EXPECT_EQ(calls[0].rect, (Rect{0, 0, 960, 140}));
    EXPECT_EQ(calls[0].style.fill, (Color{0.85, 0.9, 0.95, 1}));
    for (int i = 0; i < POSES; ++i) {
        EXPECT_EQ(calls[1 + i].op, "drawLayer");
        EXPECT_EQ(calls[1 + i].rect, (Rect{160.0 * i, 0, 160, 140}));
    }
}

TEST_P(SheetCell, ShowsItsPose) {
    const CellCase& cc = GetParam();
    // The layer index is 1 + cell, since call 0 is the background.
    const std::vector<Call>& layer = sheet_->calls.at(1 + cc.cell).layer;
    ASSERT_FALSE(layer.empty());
    // Each cell is a whole redraw of a view: cleared first.
    EXPECT_EQ(layer.front().op, "clear");
    EXPECT_EQ(layer.front().rect, (Rect{0, 0, VW, VH}));

    int zs = 0;
    std::optional<std::string> bubble;
    for (const Call& c : layer) {
        if (c.op == "drawText" && c.text == "z") ++zs;
        // The bubble is the last text other than "z".
        if (c.op == "drawText" && c.text != "z") bubble = c.text;
        // Every skin ellipse carries the cell's mirroring in its horizontal scale.
        if (c.op == "fillEllipse" && c.style.fill == cSkin) {
            EXPECT_EQ(c.m.a, cc.mirrored ? -1 : 1);
        }
    }
    EXPECT_EQ(zs, cc.zs);
    EXPECT_EQ(bubble, cc.bubble);
    EXPECT_EQ(test::eyesOf(layer), cc.eyes);
    EXPECT_EQ(test::mouthOf(layer).kind, cc.mouth);
}

// Cell 2 alone is mirrored, and cell 3 alone sleeps, with three z's, closed eyes and no bubble.
INSTANTIATE_TEST_SUITE_P(
    Cells, SheetCell,
    ::testing::Values(CellCase{0, false, 0, "UGG.", test::Eyes::Dots, test::Mouth::Smile},
                      CellCase{1, false, 0, std::nullopt, test::Eyes::Dots, test::Mouth::Smile},
                      CellCase{2, true, 0, "WHEEE!", test::Eyes::Dots, test::Mouth::Smile},
                      CellCase{3, false, 3, std::nullopt, test::Eyes::Closed, test::Mouth::Round},
                      CellCase{4, false, 0, "AAAAH!", test::Eyes::Wide, test::Mouth::Open},
                      CellCase{5, false, 0, "NOM NOM", test::Eyes::Dots, test::Mouth::Open}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return "cell" + std::to_string(info.index); });

TEST_F(SheetCell, ChewingCellHasItsMouthAndBreath) {
    const std::vector<Call>& layer = sheet_->calls.at(1 + 5).layer;
    auto mouths = test::filledEllipses(layer, cMouth);
    ASSERT_EQ(mouths.size(), 1u);
    EXPECT_NEAR(mouths[0].rect.h, 7.91, 0.005);
    // Raised by 0.8 × sin(0.2) above the foot line at 4.
    EXPECT_NEAR(mouths[0].m.f, 4 + 0.16, 0.005);
}

TEST_F(SheetCell, WalkingCellIsMidStride) {
    const std::vector<Call>& layer = sheet_->calls.at(1 + 1).layer;
    auto skin = test::limbs(layer, cSkin);
    ASSERT_EQ(skin.size(), 3u);
    EXPECT_NEAR(skin[0].q.x, -0.408, 0.005);
    EXPECT_NEAR(skin[2].q.y, 35.24, 0.005);
}

TEST(Icon, GradientSquareThenTheStandingFigureEightTimesLarger) {
    test::FakePlatform fake;
    RecordingCanvas c;
    drawIcon(fake.platform, c);
    ASSERT_GT(c.calls.size(), 1u);
    const Call& bg = c.calls[0];
    EXPECT_EQ(bg.op, "fillRoundedRectGradient");
    // The square spans 100 to 924 on both axes, with corners of radius 185.
    EXPECT_EQ(bg.rect, (Rect{100, 100, 824, 824}));
    EXPECT_EQ(bg.rx, 185);
    EXPECT_EQ(bg.ry, 185);
    EXPECT_EQ(bg.top, rgb(1.0, 0.78, 0.42));
    EXPECT_EQ(bg.bottom, rgb(0.86, 0.42, 0.18));

    for (size_t i = 1; i < c.calls.size(); ++i) {
        const Call& call = c.calls[i];
        EXPECT_NE(call.op, "drawText") << "no bubble, no z's";
        EXPECT_NE(call.op, "clear");
        // Every figure call is scaled by 8 and shifted to x = 470.
        EXPECT_EQ(call.m.a, 8);
        EXPECT_EQ(call.m.d, 8);
        EXPECT_EQ(call.m.e, 470);
    }
    // Standing at clock 0: the feet rest on the ground point's row.
    std::vector<Point> feet;
    for (const Call& f : test::filledEllipses(c.calls, cHair))
        if (f.rect.h == 7) feet.push_back(f.m.apply(test::centre(f.rect)));
    // The x offsets of -32 and +64 are figure x of -4 and +8 under the scale of 8.
    EXPECT_EQ(feet, (std::vector<Point>{{470 - 32, 165 + 24}, {470 + 64, 165 + 24}}));
    EXPECT_EQ(test::eyesOf(c.calls), test::Eyes::Dots);
    EXPECT_EQ(test::mouthOf(c.calls).kind, test::Mouth::Smile);
    // Every save made while drawing the icon was restored.
    EXPECT_EQ(c.depth(), 0);
}

}  // namespace
}  // namespace kuzo
