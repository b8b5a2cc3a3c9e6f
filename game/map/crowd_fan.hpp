#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/node.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class Button;
}

namespace game::map {

class ContinentBase;

// The countries under one fingertip, offered apart: where a tap lands among several small
// countries, the map opens this fan around the finger instead of guessing. Each country gets a
// button of its own (its flag, or its name where the flag would give the answer away), joined
// by a thin line to the country's centre; a press on one picks that country (the map hands it
// to the screen), a tap anywhere else, any move of the view or Escape closes the fan and picks
// nothing. The buttons stay inside the
// part of the map that no card or control covers.
class CrowdFan : public engine::Control {
public:
    static constexpr const char* kName = "crowdFan";
    // The room between the finger and the buttons' near edges, and their least size: a touch
    // target.
    static constexpr float kReach = 40.0f;
    static constexpr float kMinTarget = 44.0f;

    enum class Show { Names, Flags };
    struct Choice {
        std::string key;
        // The country's fName, for its flag.
        std::string fName;
        // The country's centre, layout units.
        glm::vec2 centre{0.0f};
    };

    explicit CrowdFan(ContinentBase& map);

    // Opens the fan about `finger` (layout units) inside `area` (layout units).
    void open(glm::vec2 finger, const std::vector<Choice>& choices, Show show,
              const engine::Rect2& area);
    void close();
    bool isOpen() const { return !entries_.empty(); }
    // The button of a country, while the fan is open.
    engine::Button* button(const std::string& key) const;

    const char* typeName() const override { return "CrowdFan"; }

protected:
    void process(double dt) override;
    void draw(engine::UiCanvas& canvas) override;

private:
    struct Entry {
        engine::Button* button = nullptr;
        glm::vec2 centre{0.0f};
    };

    engine::NodeRef<ContinentBase> map_;
    std::vector<Entry> entries_;
    glm::vec2 finger_{0.0f};
    // The view the buttons were placed for.
    glm::vec3 camMove_{0.0f};
    float camRot_ = 0.0f;
};

}  // namespace game::map
