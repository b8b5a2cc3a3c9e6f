#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/node.hpp"
#include "engine/platform/random_source.hpp"
#include "game/map/colour_table.hpp"
#include "game/state/global.hpp"

namespace game::map {

class ContinentBase;
class MapCountryInst;

// Gives a country a material of its own before a change that concerns it alone: a country on
// one of the shared set materials "mat0" to "mat4" gets a copy named "mat" + its key; any other
// material already belongs to it (or to its group) and is left as it is.
void copyBeforeChange(MapCountryInst& country);

// The colour schemes that every map screen applies to its map: the style colours per
// continent, the textured style and the 256-colour style. Quiz screens keep the colour of
// answered countries through every restyle; the explore screen has none and turns that off.
class ColourSchemes {
public:
    enum class Answers { Keep, None };

    ColourSchemes(ContinentBase& map, engine::RandomSource& random, Answers answers);

    // The land pictures that a screen's first styling (setColorContinent(), then
    // setColorSet256()) gives countries of the texture sets `sets` under the saved settings, so
    // that they can load before the first map frame.
    static std::vector<std::string> stylePictures(Global& global, const std::vector<int>& sets);

    // Screen fields the schemes use.
    std::string continent;
    engine::NodeRef<MapCountryInst> prevCountry;
    bool mat256Load = false;
    std::array<Rgb8, 256> color256;
    // The colour of an answered country on its present land colour (`modColor`); without it an
    // answered country keeps the colour it was given.
    std::function<glm::vec4(const MapCountryInst&)> answerColour;
    // Called after every change of style, for what the screen shows over the land's colours
    // (a blink that the new colours stopped).
    std::function<void()> restyled;

    void setColorSet256();
    void customColorMap();
    void setColorContinent(std::string_view cont);
    void setColorContinentMapTextured(int textureNumber);
    void colorMap256();

private:
    bool keepAnswers() const { return answers_ == Answers::Keep; }
    void colourLabels(glm::vec4 colour);
    void keepAnswer(MapCountryInst& c);
    void styleCountry(MapCountryInst& c, int texture, glm::vec4 colour);

    ContinentBase& map_;
    engine::RandomSource& random_;
    Answers answers_;
};

}  // namespace game::map
