#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.hpp"

namespace engine {
class ResourceCache;
}

namespace game {

// One entry of the map: a country or territory, keyed by its English display name (also the
// name of its map object and a key of the translation catalogue).
struct CountryRecord {
    std::string key;
    std::string cont;   // continent key, or "Antarctica" / "Seven seas (open ocean)"
    std::string fName;  // stem of the meshes, of the flag image and of the atlas frame
    int uvs = 0;        // texture set 0 to 4
    double ctrx = 0.0;  // centre on the map plane: map x and map z
    double ctry = 0.0;
    double capPx = 0.0;  // capital on the map plane: map x and map z
    double capPy = 0.0;
    double per = 0.0;  // size of the country; small values are small countries
    // Land area in km², uncapped; 0 where the file gives none (it then ranks below every
    // country that has one).
    double area = 0.0;
    std::string cap;
    std::string w;  // Wikidata item id
};

// The country data file, in its own key order, which the map, the colour schemes and the flag
// list all follow. The file is parsed once per run by the resource cache; each screen holds its
// own CountryData over that shared parse. A missing or malformed file, or a record that breaks
// the schema, throws engine::ResourceError naming the file and the fault, so that the game
// stops at start with that one message.
class CountryData {
  public:
    static constexpr std::string_view kPath = "json/map3d.json";
    static constexpr std::string_view kWorld = "WORLD";

    explicit CountryData(engine::ResourceCache& cache, std::string_view path = kPath);
    CountryData(std::shared_ptr<const engine::Variant> document, std::string fileName);

    // record[country key][field], as the file has it.
    const engine::Variant& json() const { return *document_; }
    const std::vector<CountryRecord>& records() const { return records_; }
    const CountryRecord* find(std::string_view key) const;
    std::size_t size() const { return records_.size(); }

    // The distinct `cont` values in order of first appearance.
    std::vector<std::string> continentValues() const;
    // Entries of a continent key; "WORLD" counts every entry, Antarctica and the open ocean
    // included.
    std::size_t countIn(std::string_view continent) const;

    static bool isContinentValue(std::string_view cont);

  private:
    std::shared_ptr<const engine::Variant> document_;
    std::vector<CountryRecord> records_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace game
