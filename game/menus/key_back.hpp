#pragma once

namespace engine {
class Node;
class UiRoot;
}  // namespace engine

namespace game::menus {

// Escape on a screen: closes the topmost of what is open over it (a question, the language
// panel, the style menu, explore's flag list, a banner or the big flag), one at a time, and only
// when nothing is open presses the screen's back button, as long as a press could reach it.
// Returns whether anything was closed or pressed; the main menu has nothing to go back to.
bool keyBack(engine::Node& screen, engine::UiRoot& ui);

}  // namespace game::menus
