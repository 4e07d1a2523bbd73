#include "render/Frame.h"

#include "app/Constants.h"
#include "render/Figure.h"

namespace kuzo {

void draw(const KuzoView& view, Canvas& c) {
    c.clear({0, 0, VW, VH});

    // Only the figure is mirrored; the z's and the bubble read the same
    // whichever way the pet faces.
    c.save();
    c.translate(VW * 0.5, FOOT);
    if (view.dir < 0) c.scale(-1, 1);
    drawKuzo(view, c);
    c.restore();

    if (view.mode == Mode::sleep) drawZzz(view, c);
    if (view.say) drawBubble(*view.say, c);
}

}  // namespace kuzo
