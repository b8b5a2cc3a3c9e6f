#pragma once

#include <memory>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {
class Font;
}

namespace game::map {

class ContinentBase;
class TextLabel;

// Keeps the map's country names readable: every label gets the same small font, and each
// frame the names are placed greedily, larger countries first; a name that would overlap one
// already placed, or that lies off the window, fades out until there is room for it again.
// This works on top of the labels' own fades (a selected country's name, names out of the
// camera's range): a faded-out label neither shows nor takes room.
class LabelDeclutter : public engine::Node {
public:
    static constexpr float kFontSize = 16.0f;
    // Room kept free around each name, in layout units.
    static constexpr float kGap = 3.0f;
    static constexpr double kFadeSeconds = 0.15;

    LabelDeclutter(ContinentBase* map, std::shared_ptr<engine::Font> font);

    // Places the names now, as the last frame left them; fades jump to their end.
    void layoutNow();
    // Labels that show this frame (for tests and the driver).
    std::size_t shownCount() const { return shown_; }

    const char* typeName() const override { return "LabelDeclutter"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void collect();
    void place(double dt);

    engine::NodeRef<ContinentBase> map_;
    std::shared_ptr<engine::Font> font_;
    // Labels by priority: larger countries first, then in the map's order.
    std::vector<engine::NodeRef<TextLabel>> order_;
    std::vector<engine::Rect2> taken_;
    std::size_t shown_ = 0;
};

}  // namespace game::map
