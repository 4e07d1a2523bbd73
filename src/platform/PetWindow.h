#pragma once
// The window that shows the pet, as the frame update sees it.
#include "platform/Geometry.h"

namespace kuzo {

class PetWindow {
public:
    virtual ~PetWindow() = default;
    // While true, mouse events on the window reach whatever lies below it.
    virtual void setIgnoresMouseEvents(bool ignore) = 0;
    // Bottom-left corner in global points.
    virtual void setFrameOrigin(Point origin) = 0;
};

}  // namespace kuzo
