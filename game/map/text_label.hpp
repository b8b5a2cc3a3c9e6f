#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/tween.hpp"
#include "engine/render/camera_3d.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"

namespace game::map {

class ContinentBase;

// A country's name over the map: it follows its map point through the view camera, scales
// with the zoom and fades in and out as the camera comes low or the country leaves the view.
class TextLabel : public engine::Control {
public:
    static constexpr double kFadeSeconds = 0.2;
    // Longer names wrap onto two lines.
    static constexpr std::size_t kWrapOver = 20;
    // Width of a wrapped name, in layout units: two lines of a long name stay compact.
    static constexpr float kWrapWidth = 170.0f;

    TextLabel(std::string countryKey, ContinentBase* map);

    glm::vec3 pos3d{0.0f};
    glm::vec2 scaleRect{1.0f};
    // The country's land area in km², which orders the names when room is short.
    double landArea = 0.0;
    bool inCamRange = false;

    void colorLabel(glm::vec4 colour);
    void scaleByZoom(float z);
    // The label's scale for its size factor (scaleRect) and the camera's zoom factor (0.8 at
    // the greatest height to 2.5 at the lowest).
    static float scaleFor(float sizeFactor, float z);
    static constexpr float kSmallestCountry = 0.3f;
    static constexpr float kLargestCountry = 3.0f;
    static constexpr float kZoomAtTop = 0.8f;
    static constexpr float kZoomAtBottom = 2.5f;
    void selfHide();
    void selfShow();
    void selfHideByRange();
    void selfShowByRange();

    engine::Label& label() const { return *label_; }
    engine::Tween& tween() const { return *tween_; }
    const std::string& text() const { return text_; }
    bool wraps() const { return wraps_; }

    const char* typeName() const override { return "TextLabel"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void fadeTo(float alpha);
    void follow();
    void centreLabel();
    float widestWord() const;
    void fitWrapWidth();

    std::string text_;
    engine::NodeRef<ContinentBase> map_;
    engine::Control* parentCtl_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Tween* tween_ = nullptr;
    bool wraps_ = false;
    std::uint64_t wrapRevision_ = 0;  // the language the wrap width was measured in
    bool firstFrameDone_ = false;
};

}  // namespace game::map
