#include "engine/ui/panel.hpp"

#include "engine/ui/ui_canvas.hpp"

namespace engine {

Panel::Panel(std::string name) : Control(std::move(name)) {
    setMouseFilter(MouseFilter::Stop);
    // The game's card: white, corners of 12, a soft shadow.
    style_.color = {1.0f, 1.0f, 1.0f, 1.0f};
    style_.cornerRadius = 12.0f;
    style_.shadowColor = {0.0f, 0.0f, 0.0f, 0.12f};
    style_.shadowSize = 6.0f;
    style_.shadowOffset = {0.0f, 2.0f};
}

void Panel::draw(UiCanvas& canvas) {
    canvas.styleBox(style_, {{0.0f, 0.0f}, size()});
}

}  // namespace engine
