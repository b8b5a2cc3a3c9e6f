#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// Adds `key` at the end of a dictionary that does not hold it yet, in constant time. operator[]
// and emplace look the key up first, one step per key already there, which makes filling a
// dictionary of n keys take n² steps; readers of outside files use this instead, with their
// own index of the keys they have seen.
void appendNewKey(Variant& dictionary, std::string key, Variant value);

// An integer, or a real cut towards zero: data files may write whole numbers with decimals.
// Empty for anything else, and for a real outside the range of int64 or not finite.
std::optional<std::int64_t> variantToInt(const Variant& value);
// An integer or a real as a double; empty for anything else.
std::optional<double> variantToReal(const Variant& value);

}  // namespace engine
