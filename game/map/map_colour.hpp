#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/variant.hpp"
#include "game/map/colour_table.hpp"

namespace game::map {

// "ebd497", "#ebd497" or "#ebd497ff" as an RGBA colour in 0..1; empty for anything else.
std::optional<glm::vec4> parseColour(std::string_view text);
// A style slot: a colour string, else the fallback (logged), so a damaged setting never
// leaves a country without a colour.
glm::vec4 colourOf(const engine::Variant& value, glm::vec4 fallback);
glm::vec4 fromRgb8(Rgb8 c);
// Each channel times (1 - amount), alpha kept.
glm::vec4 darkened(glm::vec4 c, float amount);

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace game::map
