#pragma once

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class Label;
}

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// The line under the card that tells a newcomer what to do ("Tap the country whose capital
// this is"), on a pale card of its own; the quiz screen shows it in a mode's first level only,
// until the first right answer.
class FirstLine : public engine::Control {
public:
    static constexpr const char* kName = "firstLine";
    static constexpr float kHeight = 52.0f;

    FirstLine(menus::FontShelf& fonts, const std::string& textKey);

    engine::Label& label() const { return *label_; }

    const char* typeName() const override { return "FirstLine"; }

private:
    engine::Label* label_ = nullptr;
};

}  // namespace game::quiz
