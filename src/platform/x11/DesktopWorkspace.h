#pragma once
// Opens a folder in the user's file manager (through xdg-open's handlers).
#include "platform/Services.h"

namespace kuzo {

class DesktopWorkspace final : public Workspace {
public:
    void openFolder(const std::filesystem::path& folder) override;
};

}  // namespace kuzo
