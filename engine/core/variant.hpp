#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The value type of settings, data files and messages: null, bool, integer, real, string, array
// and dictionary. Dictionaries keep the order of their keys, and integers stay apart from reals
// (83 and 83.0 are different values), which the settings file relies on.
using Variant = nlohmann::ordered_json;

enum class VariantKind { Null, Bool, Int, Real, String, Array, Dictionary };

VariantKind variantKind(const Variant& value);
// "null", "bool", "int", "real", "string", "array" or "dictionary", for log messages.
std::string_view variantKindName(const Variant& value);

// An integer, or a real cut towards zero: data files may write whole numbers with decimals.
// Empty for anything else, and for a real outside the range of int64 or not finite.
std::optional<std::int64_t> variantToInt(const Variant& value);
// An integer or a real as a double; empty for anything else.
std::optional<double> variantToReal(const Variant& value);

}  // namespace engine
