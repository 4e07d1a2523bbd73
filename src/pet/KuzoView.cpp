/*
 * Builds the pet around its frame and platform, and sets its timed speech line.
 */
#include "pet/KuzoView.h"

#include <utility>

namespace kuzo {

KuzoView::KuzoView(Rect frame, Platform& platform)
    : belly(platform.places), platform_(platform), frame_(frame) {}

void KuzoView::talk(std::string text, double time) {
    say = std::move(text);
    sayT = time;
}

}  // namespace kuzo
