#pragma once
// The caveman himself, drawn from the pet's pose fields.
#include "pet/KuzoView.h"
#include "platform/Canvas.h"

namespace kuzo {

// Draws the figure in the canvas's current coordinates: origin on the ground
// midway under the body, facing +x, one unit per point. Reads the pose fields
// only. The canvas's transform is left as it was; its colours, line width,
// caps and joins are left changed, so callers wrap the call in save/restore.
void drawKuzo(const KuzoView& view, Canvas& c);

}  // namespace kuzo
