#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/animation_player.hpp"
#include "engine/physics/area_3d.hpp"
#include "engine/physics/static_body_3d.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_instance_3d.hpp"

namespace game::map {

struct AnswerColours;

// One country on the map: its slab mesh with the material of its texture set, the body that
// taps hit, the range area that the camera's area meets, and the colour animations. Every
// colour operation acts on the present material, so on a shared material it changes every
// country that shares it; screens copy the material first where one country alone changes.
class MapCountryInst : public engine::MeshInstance3D {
public:
    // Material parameter names of the map shader.
    // The land picture in colour, the country outlines in alpha.
    static constexpr const char* kTextureCol = "TextureCol";
    static constexpr const char* kColorMapMult = "ColorMapMult";
    static constexpr const char* kColorBorder = "ColorBorder";
    static constexpr const char* kShowBorder = "showBorder";
    static constexpr const char* kBorderTint = "borderTint";
    // The colour-safe wrong flash; the usual one is "red".
    static constexpr const char* kWrongSafe = "wrongSafe";
    // Collision layer that taps test.
    static constexpr std::uint32_t kTapLayerMask = 1u << 1;

    // Layer of the countries' range areas, which the camera's range area listens to.
    static constexpr std::uint32_t kRangeAreaLayer = 1u << 3;
    static constexpr float kRangeAreaRadius = 1.0f;

    MapCountryInst(std::string name, engine::PhysicsWorld* physics);

    int uvs = 0;
    glm::vec4 modColor{1.0f};
    glm::vec4 modColorGreen{1.0f};
    // Wrong taps in the round this country was answered in, which set the shade of its colour.
    int answerMisses = 0;
    glm::vec3 cntr{0.0f};
    float per = 1.0f;
    std::string nameCountry;

    engine::Material* material() const { return materialOverride().get(); }
    const std::string& materialName() const;

    void setAreaPosition();
    void bordColor(glm::vec4 colour);
    void showHideBorder(bool show);
    void setModColor(glm::vec4 colour) { modColor = colour; }
    // A colour set from outside replaces a running hint blink, which would paint over it.
    void mapColorMult(glm::vec4 colour);
    void setDefaultColor();
    // The land picture number that is plain white, for colours of their own.
    static constexpr int kWhiteTexture = 1;
    void setWhiteTexture() { mapColorTexture(kWhiteTexture); }
    void mapColorTexture(int n);
    void colorMap(glm::vec4 colour);
    // The wrong flash from `colour` and back: red, or, colour-safe, dark, light and dark again.
    void colorMapRed(glm::vec4 colour, const AnswerColours& answers);
    // Blinks between `colour` and `flash` until another colour is set.
    void colorMapRedHint(glm::vec4 colour, glm::vec4 flash);

    // Land picture n of texture set `uvs`, "img/map/mapc<n>.<uvs>.png", with the set's outlines,
    // "img/map/mapb.<uvs>.png", as its alpha.
    static std::string texturePath(int n, int uvs);

    // The body's concave shape, from faces of three corners each.
    void setCollisionFaces(std::vector<glm::vec3> faces) { body_->setFaces(std::move(faces)); }

    engine::AnimationPlayer& animations() const { return *anim_; }
    engine::Area3D& areaCountry() const { return *area_; }
    engine::StaticBody3D& body() const { return *body_; }

    const char* typeName() const override { return "MapCountryInst"; }

protected:
    void onEnterTree() override;

private:
    void buildAnimations();
    // The answer colours draw the outline in the country's colour too: on a small island the
    // outline covers nearly all of the land.
    void tintBorder();
    void applyColour(glm::vec4 colour);

    engine::AnimationPlayer* anim_ = nullptr;
    engine::StaticBody3D* body_ = nullptr;
    engine::Area3D* area_ = nullptr;
};

}  // namespace game::map
