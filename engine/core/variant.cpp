#include "engine/core/variant.hpp"

#include <cmath>

namespace engine {

void appendNewKey(Variant& dictionary, std::string key, Variant value) {
    // The ordered dictionary is a vector of pairs underneath.
    dictionary.get_ref<Variant::object_t&>().emplace_back(std::move(key), std::move(value));
}

VariantKind variantKind(const Variant& value) {
    switch (value.type()) {
        case Variant::value_t::boolean:
            return VariantKind::Bool;
        case Variant::value_t::number_integer:
        case Variant::value_t::number_unsigned:
            return VariantKind::Int;
        case Variant::value_t::number_float:
            return VariantKind::Real;
        case Variant::value_t::string:
            return VariantKind::String;
        case Variant::value_t::array:
            return VariantKind::Array;
        case Variant::value_t::object:
            return VariantKind::Dictionary;
        default:
            // null, discarded and binary values have no meaning of their own here.
            return VariantKind::Null;
    }
}

std::string_view variantKindName(const Variant& value) {
    switch (variantKind(value)) {
        case VariantKind::Null:
            return "null";
        case VariantKind::Bool:
            return "bool";
        case VariantKind::Int:
            return "int";
        case VariantKind::Real:
            return "real";
        case VariantKind::String:
            return "string";
        case VariantKind::Array:
            return "array";
        case VariantKind::Dictionary:
            return "dictionary";
    }
    return "null";
}

std::optional<std::int64_t> variantToInt(const Variant& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        // 2^63 is exactly representable; anything at or beyond it would overflow the cast.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<double> variantToReal(const Variant& value) {
    if (value.is_number())
        return value.get<double>();
    return std::nullopt;
}

}  // namespace engine
