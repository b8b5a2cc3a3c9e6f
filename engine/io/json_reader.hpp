#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace engine {

// Reads a JSON text into a Variant whose dictionaries keep the order of their keys, in time
// linear in the size of the text (the ordered dictionary's own reader searches every
// dictionary once per key, which a file of many keys turns into minutes). A repeated key takes
// its last value in the place of its first. Throws std::runtime_error, with the position and
// the reason, for a text that is not JSON.
class JsonReader {
  public:
    static Variant parse(std::string_view text);
};

}  // namespace engine
