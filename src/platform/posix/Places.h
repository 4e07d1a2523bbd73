#pragma once
// The current user's home folder and the running program's own file.
#include "platform/Services.h"

namespace kuzo {

// home: $HOME when it is set to an absolute path, otherwise the user's entry
// in the password database. ownPath: the running executable, resolved.
Places currentPlaces();

}  // namespace kuzo
