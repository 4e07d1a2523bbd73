#pragma once
// Process-wide numbers, colours and speech lines.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Canvas.h"

namespace kuzo {

inline constexpr double VW = 160;           // view and window width, points
inline constexpr double VH = 140;           // view and window height, points
inline constexpr double FOOT = 4;           // foot line above the view's bottom edge
inline constexpr double GRAV = 1800;        // gravity, points/s², downward
inline constexpr double WALK = 70;          // walking speed, points/s
inline constexpr double SLEEP_AFTER = 60;   // user inactivity before sleeping, s
inline constexpr std::uint32_t anyInput = 0xFFFFFFFFu;  // "any kind of input" event type

inline constexpr Color cSkin = rgb(0.89, 0.68, 0.5);
inline constexpr Color cSkinD = rgb(0.76, 0.53, 0.37);
inline constexpr Color cHair = rgb(0.24, 0.14, 0.07);
inline constexpr Color cTunic = rgb(0.92, 0.6, 0.22);
inline constexpr Color cSpot = rgb(0.38, 0.21, 0.08);
inline constexpr Color cClub = rgb(0.6, 0.4, 0.21);
inline constexpr Color cLine = rgb(0.16, 0.1, 0.05);
inline constexpr Color cMouth = rgb(0.45, 0.1, 0.08);

inline constexpr std::array<std::string_view, 10> chatter = {
    "UGG.",        "Kuzo hungry.", "Feed Kuzo file!", "Fire good.",    "Where mammoth?",
    "Kuzo bored.", "Rock. Nice rock.", "Hmm.",        "Kuzo go walk.", "Kuzo strong.",
};

inline constexpr std::array<std::string_view, 5> pokes = {
    "OI!", "UGG?", "No poke Kuzo!", "Hehe.", "What?!",
};

}  // namespace kuzo
