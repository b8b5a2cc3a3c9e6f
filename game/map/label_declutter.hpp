#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {
class Font;
}

namespace game::map {

class ContinentBase;
class TextLabel;

// Keeps the map's country names readable: every label gets the same small font, and each
// frame the names are placed greedily, the explored continent's countries before the others and
// the countries of larger land area first, so that the large countries of a view are named and
// the small ones fill in where room is left. A name whose point is on the window but whose text
// would cross its edge is moved in far enough to be read whole; a name that overlaps one placed
// before is tried in other places around its point. A name that finds no place clear of those
// already placed and of the controls the screen keeps clear (its buttons, its slider), or whose
// point is off the window, fades out until there is room for it again. This works on top of the
// labels' own fades (a selected country's name, names out of the camera's range): a faded-out
// label neither shows nor takes room.
class LabelDeclutter : public engine::Node {
public:
    static constexpr float kFontSize = 16.0f;
    // Room kept free around each name, in layout units.
    static constexpr float kGap = 3.0f;
    static constexpr double kFadeSeconds = 0.15;
    // Places tried for a name around its point.
    static constexpr int kPlaces = 7;

    LabelDeclutter(ContinentBase* map, std::shared_ptr<engine::Font> font);

    // Controls that names never cover, while they show.
    void keepClearOf(const std::vector<engine::Control*>& controls);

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
    // Labels by priority: the explored continent's first, larger countries first, then in the
    // map's order.
    std::string sortedFor_;
    std::vector<engine::NodeRef<TextLabel>> order_;
    // Where each name of order_ stood last frame, as an index of the places tried.
    std::vector<int> choice_;
    std::vector<engine::NodeRef<engine::Control>> obstacles_;
    std::vector<engine::Rect2> taken_;
    std::size_t shown_ = 0;
};

}  // namespace game::map
