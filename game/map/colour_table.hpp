#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace game::map {

using Rgb8 = glm::u8vec3;

// The 256 light colours that the 256-colour scheme deals to the countries: all distinct,
// components in [48, 248], ordered by hue from pink through purple, blue, cyan, green, yellow
// and orange to red, greys last. Each screen starts from this order.
const std::array<Rgb8, 256>& color256Table();

}  // namespace game::map
