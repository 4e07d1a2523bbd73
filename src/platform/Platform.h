#pragma once
// Everything the pet reaches outside itself, handed to it at construction.
// The objects outlive the pet; the pet owns none of them.
#include <functional>

#include "platform/Desktop.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace kuzo {

struct Platform {
    Desktop& desktop;
    Random& random;
    Clock& clock;
    Sounds& sounds;
    Workspace& workspace;
    Places places;
    // Asks for the view to be drawn again before the screen is next updated.
    std::function<void()> requestRedraw = [] {};
};

}  // namespace kuzo
