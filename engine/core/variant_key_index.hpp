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
        auto& pairs = dictionary.get_ref<Variant::object_t&>();
        // Most dictionaries hold a handful of keys, where a search is cheaper than a hash.
        if (index_.empty() && pairs.size() < kSearchedKeys) {
            for (auto& [k, v] : pairs) {
                if (k == key)
                    return v;
            }
            appendNewKey(dictionary, std::move(key), Variant());
            return pairs.back().second;
        }
        if (index_.empty()) {
            std::size_t i = 0;
            for (const auto& entry : pairs)
                index_.emplace(entry.first, i++);
        }
        const auto [it, added] = index_.try_emplace(key, pairs.size());
        if (added)
            appendNewKey(dictionary, std::move(key), Variant());
        return (pairs.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
    }

  private:
    static constexpr std::size_t kSearchedKeys = 16;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
