#pragma once

namespace engine {
class Node;
class UiRoot;
}  // namespace engine

namespace game::menus {

// Escape on a screen: closes the panel open over it (the language panel, the style menu),
// else presses the screen's back button, as long as a press could reach it. Returns whether
// anything was closed or pressed; the main menu has nothing to go back to.
bool keyBack(engine::Node& screen, engine::UiRoot& ui);

}  // namespace game::menus
