/*
 * Turns the parsed JSON document of countries into typed, checked records that can be looked up by
 * key. The constructor walks the document once and passes each entry to readRecord, which fetches
 * the fields through a RecordReader. The first check that fails throws a ResourceError, so
 * construction either yields a full list or no object. The queries afterwards only read the record
 * list and its index.
 */
#include "game/state/country_data.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_error.hpp"
#include "game/state/sheet_class.hpp"

namespace game {
namespace {

using engine::Variant;

// Compared character for character, so a record whose `cont` is spelled in another way stops the
// load.
constexpr std::array<std::string_view, 8> kContinentValues{
    "North America", "South America", "Africa",     "Europe",
    "Asia",          "Oceania",       "Antarctica", "Seven seas (open ocean)"};

// Holds references and copies nothing, so the file name, the key and the record must outlive the
// reader; readRecord keeps it as a local for that reason.
class RecordReader {
  public:
    RecordReader(const std::string& file, const std::string& key, const Variant& record)
        : file_(file), key_(key), record_(record) {}

    const Variant& field(const char* name) const {
        const auto it = record_.find(name);
        // fail always throws, so the end iterator is never dereferenced below.
        if (it == record_.end())
            fail(name, "is missing");
        return *it;
    }
    std::string text(const char* name) const {
        const Variant& v = field(name);
        if (!v.is_string())
            fail(name, "must be a string, not " + kind(v));
        return v.get<std::string>();
    }
    double number(const char* name) const {
        const Variant& v = field(name);
        if (!v.is_number())
            fail(name, "must be a number, not " + kind(v));
        const double d = v.get<double>();
        if (!std::isfinite(d))
            fail(name, "must be a finite number");
        return d;
    }
    [[noreturn]] void fail(const char* name, const std::string& what) const {
        throw engine::ResourceError(file_,
                                    "record \"" + key_ + "\": field \"" + name + "\" " + what);
    }

  private:
    static std::string kind(const Variant& v) { return std::string(engine::variantKindName(v)); }
    const std::string& file_;
    const std::string& key_;
    const Variant& record_;
};

CountryRecord readRecord(const std::string& file, const std::string& key, const Variant& v) {
    if (!v.is_object()) {
        throw engine::ResourceError(file, "record \"" + key + "\" must be an object, not " +
                                              std::string(engine::variantKindName(v)));
    }
    const RecordReader r(file, key, v);
    CountryRecord c;
    c.key = key;
    c.cont = r.text("cont");
    if (!CountryData::isContinentValue(c.cont))
        r.fail("cont", "\"" + c.cont + "\" is no continent");
    c.fName = r.text("fName");
    if (!SheetClass::isFlagKey(c.fName)) {
        r.fail("fName", "\"" + c.fName + "\" has no frame in the flag atlas");
    }
    // Numbers may be written with decimals; the texture set is cut to a whole number.
    // Checked before the cut: a number beyond an int's range must not reach the conversion.
    const double uvs = std::trunc(r.number("uvs"));
    // The test sees the number after the cut: 4.9 has become 4 and passes, -0.5 has become zero
    // and passes, 5.0 is refused.
    if (!(uvs >= 0.0 && uvs <= 4.0))
        r.fail("uvs", "must be a texture set from 0 to 4");
    c.uvs = static_cast<int>(uvs);
    c.ctrx = r.number("ctrx");
    c.ctry = r.number("ctry");
    c.capPx = r.number("capPx");
    c.capPy = r.number("capPy");
    c.per = r.number("per");
    if (!(c.per > 0.0))
        r.fail("per", "must be positive");
    // The one optional field. Without it the area stays 0, so a given area must be above 0 to
    // remain distinct from a missing one.
    if (v.contains("area")) {
        c.area = r.number("area");
        if (!(c.area > 0.0))
            r.fail("area", "must be positive");
    }
    c.cap = r.text("cap");
    c.w = r.text("w");
    return c;
}

}  // namespace

// Delegates to the constructor below, so a document from the cache goes through the same checks as
// one handed in directly.
CountryData::CountryData(engine::ResourceCache& cache, std::string_view path)
    : CountryData(cache.json(path), std::string(path)) {}

CountryData::CountryData(std::shared_ptr<const Variant> document, std::string fileName)
    : document_(std::move(document)) {
    // Once this has passed, document_ is not null, which json() relies on when it dereferences it.
    if (!document_ || !document_->is_object()) {
        throw engine::ResourceError(fileName, "must hold one object of country records");
    }
    if (document_->empty())
        throw engine::ResourceError(fileName, "holds no country records");
    records_.reserve(document_->size());
    for (const auto& [key, value] : document_->items()) {
        if (key.empty())
            throw engine::ResourceError(fileName, "a record has an empty key");
        // The size before the push is the position the record is about to take: 0 for the first, 1
        // for the second. Positions, unlike pointers, also stay right when the object is copied,
        // so both lines must keep this order.
        index_.emplace(key, records_.size());
        records_.push_back(readRecord(fileName, key, value));
    }
}

const CountryRecord* CountryData::find(std::string_view key) const {
    const auto it = index_.find(std::string(key));
    // The pointer leads into records_, so the caller must not keep it beyond the life of this
    // object.
    return it == index_.end() ? nullptr : &records_[it->second];
}

std::vector<std::string> CountryData::continentValues() const {
    std::vector<std::string> out;
    for (const CountryRecord& r : records_) {
        // The linear search keeps the order of first appearance: Asia, Africa, Asia gives Asia,
        // Africa. It stays short, since readRecord lets no more than eight different values
        // through.
        if (std::find(out.begin(), out.end(), r.cont) == out.end())
            out.push_back(r.cont);
    }
    return out;
}

std::size_t CountryData::countIn(std::string_view continent) const {
    // No record carries this key as its `cont`, so without the branch the world would count 0, as
    // an unknown continent does.
    if (continent == kWorld)
        return records_.size();
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(),
                      [&](const CountryRecord& r) { return r.cont == continent; }));
}

bool CountryData::isContinentValue(std::string_view cont) {
    return std::find(kContinentValues.begin(), kContinentValues.end(), cont) !=
           kContinentValues.end();
}

}  // namespace game
