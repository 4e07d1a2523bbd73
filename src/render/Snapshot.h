#pragma once
// What `kuzo --snapshot` draws: a sheet of six poses and the application icon.
#include "pet/KuzoView.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"

namespace kuzo {

inline constexpr int POSES = 6;
inline constexpr Color SHEET_BACKGROUND{0.85, 0.9, 0.95, 1};
inline constexpr int ICON_SIZE = 1024;  // pixels, one canvas unit each

// Puts a fresh pet into the pose of sheet cell `cell` (0 to POSES - 1).
void setUpPose(int cell, KuzoView& view);

// Draws the sheet, POSES × VW by VH: the background, then each cell as a
// fresh pet drawn by its own draw operation on a layer of its own.
void drawPoseSheet(Platform& platform, Canvas& c);

// Draws the icon on an ICON_SIZE square canvas: a gradient rounded square and
// a fresh standing pet's figure alone (no bubble, no z's), eight times its size.
void drawIcon(Platform& platform, Canvas& c);

}  // namespace kuzo
