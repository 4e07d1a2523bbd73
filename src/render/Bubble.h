#pragma once
// The speech bubble over the pet's head.
#include <string>

#include "platform/Canvas.h"

namespace kuzo {

// Draws the bubble with one line of text in view coordinates. Text wider than
// the widest bubble is neither wrapped nor cut: it runs past both sides.
void drawBubble(const std::string& text, Canvas& c);

}  // namespace kuzo
