#pragma once

#include <string>

// What a screen that holds the map may offer; the map and its widgets find each with
// dynamic_cast on the current screen and call it only when the screen offers it.
namespace game::map {

class CountrySelector {
public:
    virtual ~CountrySelector() = default;
    virtual void selectCountry(const std::string& countryKey, const std::string& text) = 0;
};

class AnswerChecker {
public:
    virtual ~AnswerChecker() = default;
    virtual void checkAnswer(const std::string& countryKey) = 0;
};

// A screen that takes taps on the map says whether a tap among crowded countries offers them
// apart, and with what: their flags, or their names where the flag is what the screen asks.
// On a screen that does not say, the country nearest the finger is picked at once.
class CrowdedTapHost {
public:
    enum class Offer { Nothing, Names, Flags };
    virtual ~CrowdedTapHost() = default;
    virtual Offer crowdOffer() const = 0;
};

// The style menu restyles the map through these.
class ColourSchemeHost {
public:
    virtual ~ColourSchemeHost() = default;
    virtual void customColorMap() = 0;
    virtual void colorMap256() = 0;
    virtual void setColorContinentMapTextured(int textureNumber) = 0;
};

}  // namespace game::map

namespace game::map {

// Overlays that follow the camera's zoom (the floating flags, tagged "flag2d").
class ZoomFollower {
public:
    virtual ~ZoomFollower() = default;
    virtual void scaleByCameraZoom(float factor) = 0;
};

}  // namespace game::map
