#pragma once

#include <array>

#include <glm/vec4.hpp>

namespace game {
class Global;
}

namespace game::map {

// The colours that tell a right answer from a wrong one. The usual pair is green and red. The
// colour-safe pair is blue and orange, which players who confuse red and green (and those who
// confuse blue and yellow) still tell apart, with a wrong flash that swings dark and light, so
// that it reads even without colour. The right blues follow the land they are painted on: dark
// blues on light land, light blues on dark land, so that an answered country never sinks into
// its neighbours.
struct AnswerColours {
    // A right answer by the wrong taps before it in its round: none, one, two or more.
    std::array<glm::vec4, 3> right;
    // The wrong flash goes from the country's colour to the dark one, then the light one, then
    // the dark one again; the usual red has the same colour in both.
    glm::vec4 wrongDark;
    glm::vec4 wrongLight;
    // The ring round a small country tapped wrong, and round a hinted one.
    glm::vec4 wrongRing;
    // The blink of a country the player is shown: the hint after three misses, the asked
    // country of six countries.
    glm::vec4 hint;
    glm::vec4 highlight;
    // The press ripple of an answer button, and the check and cross on buttons and flags:
    // dark enough that the white mark cut out of them reads on a light card.
    glm::vec4 buttonRight;
    glm::vec4 buttonWrong;
    glm::vec4 markRight;
    glm::vec4 markWrong;
    bool safe = false;

    glm::vec4 rightAfter(int wrongTaps) const;

    // The blink of the asked country is the usual dark orange wherever it stands out from the
    // land (`land`, the country's colour before the answer), and blue on land as orange as it.
    static AnswerColours usual(glm::vec4 land = glm::vec4(1.0f));
    // For a country whose colour before the answer is `land`.
    static AnswerColours colourSafe(glm::vec4 land);
    static AnswerColours of(bool safe, glm::vec4 land) {
        return safe ? colourSafe(land) : usual(land);
    }
};

// Whether the player chose colour-safe answers; false for a damaged value.
bool colourSafeAnswers(const Global& global);

// CIE L* of an sRGB colour: 0 for black, 100 for white.
float lightness(glm::vec4 colour);
// How far apart two sRGB colours look: the distance of their CIE L*a*b* values (about 2 is the
// least difference seen, 30 a clear one).
float colourDistance(glm::vec4 a, glm::vec4 b);

}  // namespace game::map
