#pragma once
// The pet view's whole picture: figure, z's and bubble.
#include "pet/KuzoView.h"
#include "platform/Canvas.h"
#include "render/Bubble.h"
#include "render/Zzz.h"

namespace kuzo {

// Redraws the view's whole area (0, 0, VW, VH), y upward: clears it, draws
// the figure standing on the foot line and facing the pet's way, then the z's
// of a sleeping pet and the bubble of a pet that has something to say.
void draw(const KuzoView& view, Canvas& c);

}  // namespace kuzo
