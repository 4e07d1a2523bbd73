#pragma once
// The pet: one object that holds all of its state. Its operations live in the
// files of their subsystems (frame update, behaviour, world, input, belly).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "belly/Belly.h"
#include "input/Menu.h"
#include "pet/Mode.h"
#include "platform/Geometry.h"
#include "platform/PetWindow.h"
#include "platform/Platform.h"
#include "world/Plat.h"

namespace kuzo {

class KuzoView {
public:
    KuzoView(Rect frame, Platform& platform);
    KuzoView(const KuzoView&) = delete;
    KuzoView& operator=(const KuzoView&) = delete;

    // Shows a speech line for `time` seconds, replacing any line shown.
    void talk(std::string text, double time = 2);

    // Frame update.
    void tick(double dt);
    // Behaviour.
    void decide();
    bool tryJump();
    void respawn();
    // World.
    std::vector<Plat> scan() const;
    Walls walls() const;
    bool occluded(const Plat& p, double x) const;
    std::optional<Plat> landing(double from, double to) const;
    bool followPlat();

    Rect frame() const { return frame_; }
    Platform& platform() const { return platform_; }

    // State, in declaration order.
    Mode mode = Mode::air;
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    double dir = 1;
    double t = 0;
    double clock = 0;
    double phase = 0;
    std::optional<std::string> say;
    double sayT = 0;
    double blink = 3;
    double startle = 0;
    double chew = 0;
    bool feeding = false;
    std::int64_t plat = 0;
    double platMinX = 0;
    std::vector<Plat> plats;
    double platT = 0;
    Point downAt;
    Point grab;
    bool dragging = false;
    Point lastMouse;
    double lastMouseT = 0;
    Vec throwV;
    Belly belly;
    Menu kuzoMenu;
    std::weak_ptr<PetWindow> win;  // not owned: reads as none once the window is gone

private:
    Platform& platform_;
    Rect frame_;
};

}  // namespace kuzo
