// The data file reader: any text is read as the JSON library reads it (the same values, the
// same order of keys) or refused, and the records are taken or refused with a ResourceError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/json_reader.hpp"
#include "engine/io/resource_error.hpp"
#include "game/state/country_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Variant ours;
    try {
        ours = engine::JsonReader::parse(text);
    } catch (const std::runtime_error&) {
        if (engine::Variant::accept(text))
            __builtin_trap();  // refused what the library takes
        return 0;
    }
    const engine::Variant theirs = engine::Variant::parse(text);
    if (ours.dump() != theirs.dump())
        __builtin_trap();
    try {
        const game::CountryData countries(std::make_shared<const engine::Variant>(std::move(ours)),
                                          "map3d.json");
        for (const game::CountryRecord& r : countries.records()) {
            if (countries.find(r.key) == nullptr)
                __builtin_trap();
        }
        (void)countries.continentValues();
    } catch (const engine::ResourceError&) {
    }
    return 0;
}
