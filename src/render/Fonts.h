#pragma once
// The one face the pet writes in; a backend without it uses its bold fallback.
#include "platform/Canvas.h"

namespace kuzo {

inline Font chalkboard(double size) { return Font{"ChalkboardSE-Bold", size}; }

}  // namespace kuzo
