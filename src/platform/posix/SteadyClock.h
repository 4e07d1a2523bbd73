#pragma once
// Monotonic time for the frame step: the steady clock never goes backward,
// whatever happens to the wall clock.
#include "platform/Services.h"

namespace kuzo {

class SteadyClock final : public Clock {
public:
    double uptime() override;
};

}  // namespace kuzo
