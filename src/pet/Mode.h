#pragma once

namespace kuzo {

// idle and walk come first: only they ask for a new decision.
enum class Mode { idle, walk, sleep, carried, air };

}  // namespace kuzo
