#include "game/map/colour_schemes.hpp"

#include <unordered_set>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"
#include "game/state/settings_schema.hpp"

namespace game::map {

namespace {

bool isSetMaterial(const std::string& name) {
    return name.size() == 4 && name.compare(0, 3, "mat") == 0 && name[3] >= '0' && name[3] <= '4';
}

// The six slots of the style, each read with a safe default so a damaged setting still gives
// a usable map.
struct Style {
    glm::vec4 s0, s1, s2, s4;
    int s5 = 1;
};

Style readStyle(Global& global) {
    static const Style kDefault{parseColour("ebd497").value(), parseColour("bbcfd7").value(),
                                parseColour("80c2d2").value(), parseColour("464646").value(), 1};
    const auto& v = global.get_setting("settings", "mapStyle");
    if (!v.is_array() || v.size() < 6) {
        engine::logWarn("map", "mapStyle is not an array of six; using the default style");
        return kDefault;
    }
    Style s;
    s.s0 = colourOf(v[0], kDefault.s0);
    s.s1 = colourOf(v[1], kDefault.s1);
    s.s2 = colourOf(v[2], kDefault.s2);
    s.s4 = colourOf(v[4], kDefault.s4);
    // A number the map has no picture for would leave the land bare.
    const auto n = engine::variantToInt(v[5]);
    if (n && *n >= 0 && *n < SettingsSchema::kMapTextureCount) {
        s.s5 = static_cast<int>(*n);
    } else {
        engine::logWarn("map", "mapStyle names no texture of the map; using the default one");
    }
    return s;
}

bool flag(Global& global, std::string_view key) {
    const auto& v = global.get_setting("settings", key);
    return v.is_boolean() && v.get<bool>();
}

}  // namespace

void copyBeforeChange(MapCountryInst& country) {
    auto* m = country.material();
    if (m && isSetMaterial(m->name())) {
        country.setMaterialOverride(m->duplicate("mat" + country.name()));
    }
}

std::vector<std::string> ColourSchemes::stylePictures(Global& global,
                                                     const std::vector<int>& sets) {
    std::vector<std::string> paths;
    const int texture =
        flag(global, "color256") ? MapCountryInst::kWhiteTexture : readStyle(global).s5;
    for (const int uvs : sets)
        paths.push_back(MapCountryInst::texturePath(texture, uvs));
    return paths;
}

ColourSchemes::ColourSchemes(ContinentBase& map, engine::RandomSource& random, Answers answers)
    : color256(color256Table()), map_(map), random_(random), answers_(answers) {}

void ColourSchemes::colourLabels(glm::vec4 colour) {
    if (!map_.tree())
        return;
    map_.tree()->forEachWithTag(tags::kTextLabel, [colour](engine::Node& n) {
        if (auto* l = dynamic_cast<TextLabel*>(&n))
            l->colorLabel(colour);
    });
}

void ColourSchemes::keepAnswer(MapCountryInst& c) {
    if (!keepAnswers() || !c.hasTag(tags::kCorrectCountry))
        return;
    // A colour chosen to stand out from the old land may not stand out from the new.
    if (answerColour)
        c.modColorGreen = answerColour(c);
    c.mapColorMult(c.modColorGreen);
}

void ColourSchemes::styleCountry(MapCountryInst& c, int texture, glm::vec4 colour) {
    c.mapColorTexture(texture);
    c.mapColorMult(colour);
    c.modColor = colour;
    keepAnswer(c);
}

void ColourSchemes::setColorSet256() {
    if (flag(map_.global(), "color256"))
        colorMap256();
}

void ColourSchemes::customColorMap() {
    prevCountry = nullptr;
    setColorContinent(continent);
}

void ColourSchemes::setColorContinent(std::string_view cont) {
    Global& global = map_.global();
    if (flag(global, "color256"))
        return;
    const Style s = readStyle(global);
    const auto all = map_.countries();
    const auto& continents = global.continentArray;

    if (cont == tags::kWorld) {
        for (const auto& b : continents) {
            for (auto* c : all) {
                if (c->hasTag(b))
                    styleCountry(*c, s.s5, s.s0);
            }
        }
    } else {
        // Every material the chosen continent's countries draw with. A country of another
        // continent that shares one of them moves to a copy of its own, so the chosen continent
        // keeps its shared materials and neither colour leaks into the other. Checking only the
        // first country's material would leave the continent's other texture sets shared, and
        // whichever continent is styled last would then colour both.
        std::unordered_set<const engine::Material*> chosenMaterials;
        for (auto* c : all) {
            if (c->hasTag(cont))
                chosenMaterials.insert(c->material());
        }
        for (const auto& b : continents) {
            const bool chosen = b == cont;
            for (auto* c : all) {
                if (!c->hasTag(b))
                    continue;
                if (chosen) {
                    styleCountry(*c, s.s5, s.s0);
                    continue;
                }
                if (chosenMaterials.count(c->material()) != 0) {
                    c->setMaterialOverride(c->material()->duplicate("mat" + std::string(cont)));
                }
                styleCountry(*c, s.s5, s.s1);
            }
        }
    }
    map_.setBackground(s.s2, 0.2f);
    colourLabels(s.s4);
    if (restyled)
        restyled();
}

void ColourSchemes::setColorContinentMapTextured(int n) {
    const Style s = readStyle(map_.global());
    for (auto* c : map_.countries()) {
        c->setModColor(kWhite);
        c->mapColorMult(kWhite);
        c->mapColorTexture(n);
    }
    colourLabels(s.s4);
    for (auto* c : map_.countries())
        keepAnswer(*c);
    if (restyled)
        restyled();
}

void ColourSchemes::colorMap256() {
    prevCountry = nullptr;
    const Style s = readStyle(map_.global());
    std::size_t i = 0;
    for (auto* c : map_.countries()) {
        const glm::vec4 col = fromRgb8(color256[i]);
        if (!mat256Load && c->materialName() != "mat" + c->name()) {
            c->setMaterialOverride(c->material()->duplicate("mat" + c->name()));
        }
        c->setWhiteTexture();
        c->mapColorMult(col);
        c->modColor = col;
        i = (i + 1) % color256.size();
        keepAnswer(*c);
    }
    // Fisher-Yates on the screen's own copy, so the next pass deals other colours.
    for (std::size_t k = color256.size() - 1; k > 0; --k) {
        const auto j = static_cast<std::size_t>(random_.randi(0, static_cast<std::int64_t>(k)));
        std::swap(color256[k], color256[j]);
    }
    map_.setBackground(s.s2, 0.1f);
    colourLabels(s.s4);
    mat256Load = true;
    if (restyled)
        restyled();
}

}  // namespace game::map
