#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace game {

// What a stored setting may hold. A settings file is outside input: a value of the wrong type
// or out of range must not crash a screen that reads it, nor spread into later saves.
class SettingsSchema {
  public:
    struct Checked {
        // The value to use, empty when the stored one must be ignored. It may differ from the
        // stored one where a harmless form is normalised (2.0 for a texture number becomes 2,
        // damaged entries of "scoreDict" are left out).
        std::optional<engine::Variant> value;
        // Why the value was refused or trimmed; empty when taken as it is.
        std::string problem;
    };

    // `fallback` is the present value; keys without a rule of their own need the same kind of
    // value as it has (integers and reals count as one kind).
    static Checked check(std::string_view section, std::string_view key,
                         const engine::Variant& stored, const engine::Variant& fallback);

    // The map's land pictures are numbered from 0 below this ("img/map/mapc<n>.<uvs>.png").
    static constexpr int kMapTextureCount = 3;

    // Six hexadecimal digits, with or without a leading '#'.
    static bool isColour(const engine::Variant& value);
};

}  // namespace game
