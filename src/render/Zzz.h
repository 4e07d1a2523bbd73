#pragma once
// Three z's that rise, grow and fade beside a sleeping pet.
#include "pet/KuzoView.h"
#include "platform/Canvas.h"

namespace kuzo {

// Draws the z's in view coordinates for the pet's clock.
void drawZzz(const KuzoView& view, Canvas& c);

}  // namespace kuzo
