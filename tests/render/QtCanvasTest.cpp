/*
 * Paints through QtCanvas into offscreen QImages and reads pixels back. Each test uses painted to
 * paint and at to sample, which turns a y-up point into an image row. Together they check that y
 * grows upward in points at any device pixel ratio and that text is measured in points and placed
 * by its box's lower-left corner. They also cover save and restore, clear, line caps, non-zero
 * filling, antialiasing and gradients, and layers placed over the background. The font tests
 * compare against QFontMetricsF and the installed families.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/qt/FontFace.h"
#include "platform/qt/QtCanvas.h"

namespace kuzo {
namespace {

constexpr Color RED = rgb(1, 0, 0);
constexpr Color BLUE = rgb(0, 0, 1);
constexpr Color BLACK = rgb(0, 0, 0);
constexpr Color WHITE = rgb(1, 1, 1);

// Fonts need a GUI application; no display is involved.
void needGui() {
    // Only one application may exist, so later calls reuse the first.
    if (QGuiApplication::instance()) return;
    // QGuiApplication keeps references to argc and argv, so they must outlive it; statics do.
    static int argc = 1;
    static char name[] = "test_render";
    static char* argv[] = {name, nullptr};
    // Set before construction so Qt picks the offscreen platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);  // kept for the whole run
}

// An image of w × h points at `density` pixels per point, painted through a
// QtCanvas by `paint`.
QImage painted(int w, int h, double density, const std::function<void(QtCanvas&)>& paint) {
    needGui();
    // Pixel size scales with density while the device pixel ratio keeps painting in points: 40
    // points at density 2 gives 80 pixels.
    QImage img(int(w * density), int(h * density), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(density);
    img.fill(Qt::transparent);
    QPainter p(&img);
    {
        // h lets the canvas flip y, and the canvas leaves scope before the painter ends.
        QtCanvas c(p, h);
        paint(c);
    }
    p.end();
    return img;
}

// The pixel at point (x, y) of a y-up canvas of height h.
QColor at(const QImage& img, double x, double y) {
    double d = img.devicePixelRatio();
    // Image rows count down from the top: at density 2 in an 80-pixel-high image, y = 5 lands on
    // row 79 - 10 = 69.
    return img.pixelColor(int(x * d), int(img.height() - 1 - int(y * d)));
}

// Allows 2 levels per channel for antialiased edges and rounding.
bool is(const QColor& c, int r, int g, int b, int a = 255) {
    return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2 &&
           std::abs(c.alpha() - a) <= 2;
}

class Density : public ::testing::TestWithParam<double> {};

TEST_P(Density, YGrowsUpwardInPoints) {
    QImage img = painted(40, 40, GetParam(), [](QtCanvas& c) {
        c.setFillColor(RED);
        c.fillRect({0, 0, 10, 10});
    });
    EXPECT_TRUE(is(at(img, 5, 5), 255, 0, 0)) << "bottom-left is filled";
    // 9.5 and 10.6 sit just inside and just outside the 10-point edge at either density.
    EXPECT_TRUE(is(at(img, 5, 9.5), 255, 0, 0));
    EXPECT_EQ(at(img, 5, 35).alpha(), 0) << "top-left stays clear";
    EXPECT_EQ(at(img, 15, 5).alpha(), 0) << "10 points wide, not more";
    EXPECT_EQ(at(img, 5, 10.6).alpha(), 0) << "10 points high, not more";
}

TEST_P(Density, TextMeasuresInPoints) {
    const Font font{"ChalkboardSE-Bold", 24};
    TextSize here, plain;
    painted(10, 10, GetParam(), [&](QtCanvas& c) { here = c.measureText("UGG.", font); });
    painted(10, 10, 1, [&](QtCanvas& c) { plain = c.measureText("UGG.", font); });
    // Measuring must not depend on density: both results agree within half a point.
    EXPECT_NEAR(here.w, plain.w, 0.5);
    EXPECT_NEAR(here.h, plain.h, 0.5);

    // One unit of font size is one point: the same as a 24-pixel font.
    QFont px = qtFont(font, 72);
    // A 24-pixel font is the reference for one point per unit of font size.
    px.setPixelSize(24);
    QFontMetricsF m(px);
    EXPECT_NEAR(here.h, m.height(), 0.6);
    EXPECT_NEAR(here.w, m.horizontalAdvance("UGG."), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Densities, Density, ::testing::Values(1.0, 2.0));

TEST(Fonts, HandLetteredFaceOrItsLookAlikeInBold) {
    needGui();
    // The expected family is the first of these that is installed, or empty when neither is.
    QString want = QFontDatabase::hasFamily("Chalkboard SE") ? "Chalkboard SE"
                   : QFontDatabase::hasFamily("Comic Neue")  ? "Comic Neue"
                                                             : "";
    EXPECT_EQ(fontFamilyFor("ChalkboardSE-Bold"), want);
    QFontInfo info(qtFont({"ChalkboardSE-Bold", 12}, 96));
    EXPECT_TRUE(info.bold());
    // With neither face installed, only boldness is checked.
    if (!want.isEmpty()) {
        EXPECT_EQ(info.family(), want);
    }
}

TEST(Fonts, UnknownFaceFallsBackToBoldSans) {
    needGui();
    EXPECT_EQ(fontFamilyFor("NoSuchFace-Bold"), "");
    QFontInfo info(qtFont({"NoSuchFace-Bold", 12}, 96));
    EXPECT_TRUE(info.bold());
    // An unmapped face still yields some bold family.
    EXPECT_FALSE(info.family().isEmpty());
}

TEST(Text, BoxLowerLeftCornerAtThePoint) {
    const Font font{"ChalkboardSE-Bold", 40};
    double descent = 0;
    TextSize box;
    QImage img = painted(200, 100, 1, [&](QtCanvas& c) {
        box = c.measureText("Hx", font);
        c.drawText("Hx", font, BLACK, {20, 30});
    });
    descent = QFontMetricsF(qtFont(font, img.logicalDpiY()), &img).descent();
    // Finds the bounding box of pixels more than half opaque.
    int top = img.height(), bottom = -1, left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).alpha() > 128) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "some ink";
    // "Hx" sits on the baseline, `descent` above the box's bottom at y = 30.
    double baselineRow = 100 - (30 + descent);
    EXPECT_NEAR(bottom + 1, baselineRow, 1.5);
    EXPECT_GE(left, 20);
    EXPECT_LE(right, 20 + box.w + 1);
    EXPECT_GE(top, 100 - (30 + box.h) - 1) << "inside the measured box";
    // Upright, not mirrored by the y flip: "H" comes first, on the left.
    EXPECT_LT(left, 20 + box.w / 4);
}

TEST(State, RestoreBringsBackColoursAndTransform) {
    QImage img = painted(40, 20, 1, [](QtCanvas& c) {
        c.setFillColor(RED);
        c.save();
        c.setFillColor(BLUE);
        // Restore undoes both this shift and the blue fill, so the fill lands red at the origin
        // rather than at x = 20.
        c.translate(20, 0);
        c.restore();
        c.fillRect({0, 0, 10, 10});
    });
    EXPECT_TRUE(is(at(img, 5, 5), 255, 0, 0));
    EXPECT_EQ(at(img, 25, 5).alpha(), 0);
}

TEST(State, ClearMakesTheRectangleTransparent) {
    QImage img = painted(40, 40, 1, [](QtCanvas& c) {
        c.setFillColor(BLUE);
        c.fillRect({0, 0, 40, 40});
        c.clear({10, 10, 10, 10});
    });
    EXPECT_EQ(at(img, 15, 15).alpha(), 0);
    EXPECT_TRUE(is(at(img, 25, 15), 0, 0, 255));
    EXPECT_TRUE(is(at(img, 15, 25), 0, 0, 255));
}

struct CapCase {
    LineCap cap;
    bool paintedPastTheEnd;
};

class Caps : public ::testing::TestWithParam<CapCase> {};

TEST_P(Caps, RoundCapsReachPastTheEnds) {
    QImage img = painted(40, 40, 1, [](QtCanvas& c) {
        c.setLineCap(GetParam().cap);
        c.setStrokeColor(BLACK);
        c.setLineWidth(10);
        Path seg;
        seg.moveTo({10, 20}).lineTo({30, 20});
        c.strokePath(seg);
    });
    EXPECT_TRUE(is(at(img, 20, 20), 0, 0, 0)) << "the segment itself";
    // At width 10 a round cap reaches 5 past the end at x = 30; 32.5 is inside that cap but beyond
    // a butt end.
    EXPECT_EQ(at(img, 32.5, 20).alpha() > 200, GetParam().paintedPastTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, Caps, ::testing::Values(CapCase{LineCap::Butt, false}, CapCase{LineCap::Round, true}));

TEST(Paths, NonZeroWindingAndOpenFiguresFillClosed) {
    QImage img = painted(60, 40, 1, [](QtCanvas& c) {
        c.setFillColor(RED);
        Path squares;  // two overlapping squares drawn the same way round
        squares.moveTo({0, 0}).lineTo({20, 0}).lineTo({20, 20}).lineTo({0, 20}).close();
        squares.moveTo({10, 10}).lineTo({30, 10}).lineTo({30, 30}).lineTo({10, 30}).close();
        c.fillPath(squares);
        Path open;  // a triangle left open
        open.moveTo({40, 0}).lineTo({60, 0}).lineTo({50, 20});
        c.fillPath(open);
    });
    // Under even-odd filling this overlap, 10 to 20 on both axes, would be empty.
    EXPECT_TRUE(is(at(img, 15, 15), 255, 0, 0)) << "the overlap stays filled";
    // The open triangle is filled as if it were closed.
    EXPECT_TRUE(is(at(img, 50, 5), 255, 0, 0));
}

TEST(Paint, AntialiasedEdgesAndAGradientLightAtTheTop) {
    QImage img = painted(100, 100, 1, [](QtCanvas& c) {
        c.fillRoundedRectGradient({0, 0, 100, 100}, 20, 20, WHITE, BLACK);
    });
    // The top colour sits at the top of the y-up rect, so y = 97 is near it and y = 2 near the
    // bottom.
    QColor top = at(img, 50, 97), bottom = at(img, 50, 2);
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(bottom.red(), 15);
    EXPECT_EQ(at(img, 0.5, 0.5).alpha(), 0) << "outside the rounded corner";
    int partial = 0;
    // Samples the diagonal through the corner, where the rounded edge crosses at a slant.
    for (int i = 0; i < 20; ++i) {
        int a = at(img, i, i).alpha();
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GT(partial, 0) << "the corner's edge is smoothed";
}

TEST(Layers, PaintedApartAndPlacedOverTheBackground) {
    QImage img = painted(100, 50, 1, [](QtCanvas& c) {
        c.setFillColor(BLUE);
        c.fillRect({0, 0, 100, 50});
        c.drawLayer({50, 0, 50, 50}, [](Canvas& layer) {
            layer.clear({0, 0, 50, 50});  // clears only the layer
            layer.setFillColor(RED);
            layer.fillRect({0, 0, 10, 10});
        });
    });
    // The layer's origin maps to (50, 0). Its clear only cleared the layer, so the blue shows
    // under the rest of it.
    EXPECT_TRUE(is(at(img, 55, 5), 255, 0, 0)) << "the layer's lower-left corner";
    EXPECT_TRUE(is(at(img, 75, 25), 0, 0, 255)) << "the background shows through";
    EXPECT_TRUE(is(at(img, 55, 45), 0, 0, 255));
    EXPECT_TRUE(is(at(img, 5, 5), 0, 0, 255));
}

TEST(Layers, KeepTheDetailOfADenseCanvas) {
    QImage img = painted(20, 10, 2, [](QtCanvas& c) {
        c.drawLayer({10, 0, 10, 10}, [](Canvas& layer) {
            layer.setFillColor(RED);
            layer.fillRect({0, 0, 0.5, 10});  // one device pixel wide
        });
    });
    // At density 2 the layer's x = 10 is pixel column 20, and 0.5 point is one pixel; row 10 is
    // mid-height of the 20-pixel image.
    EXPECT_TRUE(is(img.pixelColor(20, 10), 255, 0, 0));
    EXPECT_EQ(img.pixelColor(21, 10).alpha(), 0);
}

}  // namespace
}  // namespace kuzo
