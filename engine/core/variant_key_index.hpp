#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/variant.hpp"

namespace engine {

// Where each key of one dictionary sits, so that a reader filling the dictionary from a file
// finds a repeated key without searching it (see appendNewKey): a file of n keys reads in time
// linear in n. A repeated key takes its last value in the place of its first, as operator[]
// would give.
class VariantKeyIndex {
public:
    Variant& slot(Variant& dictionary, std::string key) {
        const auto [it, added] = index_.try_emplace(key, dictionary.size());
        if (added)
            appendNewKey(dictionary, std::move(key), Variant());
        return (dictionary.get_ref<Variant::object_t&>().begin() +
                static_cast<std::ptrdiff_t>(it->second))
            ->second;
    }

private:
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
