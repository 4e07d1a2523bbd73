/*
 * Draws the pet in fixed poses, without running it, for a sheet of poses and for an icon. Each
 * pose is a fresh KuzoView whose fields are set by hand and drawn through draw() or drawKuzo().
 */
#include "render/Snapshot.h"

#include "app/Constants.h"
#include "render/Figure.h"
#include "render/Frame.h"

namespace kuzo {

// Any other cell index leaves the view as it was constructed.
void setUpPose(int cell, KuzoView& v) {
    switch (cell) {
        case 0:
            v.mode = Mode::idle;
            v.talk("UGG.");
            break;
        case 1:
            v.mode = Mode::walk;
            v.phase = 1.2;
            break;
        case 2:
            v.mode = Mode::air;
            v.dir = -1;
            v.talk("WHEEE!");
            break;
        case 3:
            v.mode = Mode::sleep;
            v.clock = 0.4;
            break;
        case 4:
            v.mode = Mode::idle;
            v.feeding = true;
            v.talk("AAAAH!");
            break;
        case 5:
            v.mode = Mode::idle;
            v.chew = 1;
            v.clock = 0.1;
            v.talk("NOM NOM");
            break;
        default: break;
    }
}

void drawPoseSheet(Platform& platform, Canvas& c) {
    c.setFillColor(SHEET_BACKGROUND);
    c.fillRect({0, 0, POSES * VW, VH});
    for (int i = 0; i < POSES; ++i) {
        KuzoView view({0, 0, VW, VH}, platform);
        // drawEyes shows closed lids only for a sleeping pet or a negative blink, so any positive
        // value keeps the eyes open.
        view.blink = 3;  // eyes open
        setUpPose(i, view);
        // Each pose is drawn in its own cell, VW wide, starting at x = VW * i.
        c.drawLayer({VW * i, 0, VW, VH}, [&view](Canvas& layer) { draw(view, layer); });
    }
}

void drawIcon(Platform& platform, Canvas& c) {
    KuzoView view({0, 0, VW, VH}, platform);
    view.mode = Mode::idle;
    view.blink = 3;
    c.fillRoundedRectGradient({100, 100, 824, 824}, 185, 185, rgb(1.0, 0.78, 0.42), rgb(0.86, 0.42, 0.18));
    c.save();
    // Places the figure's ground origin inside the rounded square and draws it eight times its
    // view size.
    c.translate(470, 165);
    c.scale(8, 8);
    drawKuzo(view, c);
    c.restore();
}

}  // namespace kuzo
