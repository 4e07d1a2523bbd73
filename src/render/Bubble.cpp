#include "render/Bubble.h"

#include <algorithm>

#include "app/Constants.h"
#include "render/Fonts.h"

namespace kuzo {

void drawBubble(const std::string& text, Canvas& c) {
    constexpr Color BLACK = rgb(0, 0, 0);
    constexpr Color WHITE = rgb(1, 1, 1);
    constexpr double BOTTOM = 98;
    const Font font = chalkboard(12);

    TextSize ts = c.measureText(text, font);
    double bw = ts.w + 16 < VW - 4 ? ts.w + 16 : VW - 4;
    double bh = ts.h + 8;
    double cx = VW * 0.5;
    // Centred a little right of the head, pushed left only to keep the right
    // edge inside the view.
    double bx = std::max(2.0, std::min(cx - bw / 2 + 6, VW - bw - 2));
    Rect body{bx, BOTTOM, bw, bh};

    // The tail's point hangs just above the head; its open top is hidden
    // under the body.
    Path tail;
    tail.moveTo({cx + 2, BOTTOM + 1}).lineTo({cx + 6, 88}).lineTo({cx + 12, BOTTOM + 1});

    c.setStrokeColor(BLACK);
    c.setFillColor(WHITE);
    c.setLineWidth(2);
    c.fillPath(tail);
    c.strokePath(tail);
    c.fillRoundedRect(body, 9, 9);
    c.strokeRoundedRect(body, 9, 9);
    // Open the body's bottom outline over the tail, keeping its lower half.
    c.setFillColor(WHITE);
    c.fillRect({cx + 3, BOTTOM, 8, 3});

    c.drawText(text, font, BLACK, {bx + (bw - ts.w) / 2, BOTTOM + 4});
}

}  // namespace kuzo
