#include "render/Zzz.h"

#include <cmath>

#include "app/Constants.h"
#include "render/Fonts.h"

namespace kuzo {

void drawZzz(const KuzoView& view, Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        // Each z runs a 2-second cycle, a third of a cycle after the one before.
        double v = view.clock * 0.5 + i / 3.0;
        double t = v - std::trunc(v);
        Color grey{0.15, 0.15, 0.15, 1 - t};
        c.drawText("z", chalkboard(10 + 8 * t), grey, {VW * 0.5 + 14 + 22 * t, 62 + 50 * t});
    }
}

}  // namespace kuzo
