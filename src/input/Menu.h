#pragma once
// The pet's menu as plain data; the platform layer shows it.
#include <string>
#include <vector>

namespace kuzo {

enum class MenuAction { None, BurpOne, BurpAll, OpenBelly, Summon, Quit };

struct MenuItem {
    std::string title;  // "-" for a separator
    MenuAction action = MenuAction::None;
    bool enabled = true;
};

struct Menu {
    std::vector<MenuItem> items;
};

}  // namespace kuzo
