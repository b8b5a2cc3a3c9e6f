#include "game/state/settings_schema.hpp"

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/hex_color.hpp"

namespace game {
namespace {

using engine::Variant;
using engine::VariantKind;

SettingsSchema::Checked refuse(std::string problem) {
    return {std::nullopt, std::move(problem)};
}
SettingsSchema::Checked take(const Variant& v) {
    return {v, {}};
}

std::string got(const Variant& v) {
    return std::string(engine::variantKindName(v));
}

bool isWholeNumber(const Variant& v) {
    if (v.is_number_integer())
        return true;
    if (!v.is_number_float())
        return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15;
}

SettingsSchema::Checked wholeNumberIn(const Variant& v, std::int64_t lo, std::int64_t hi) {
    if (!isWholeNumber(v))
        return refuse("expected a whole number, got " + got(v));
    const std::int64_t i = *engine::variantToInt(v);
    if (i < lo || i > hi) {
        return refuse("expected a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ", got " + std::to_string(i));
    }
    // Stored as an integer whatever the file wrote, as the readers expect.
    return take(Variant(i));
}

SettingsSchema::Checked numberIn(const Variant& v, double lo, double hi) {
    if (!v.is_number())
        return refuse("expected a number, got " + got(v));
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) {
        return refuse("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return take(v);
}

SettingsSchema::Checked boolean(const Variant& v) {
    if (!v.is_boolean())
        return refuse("expected true or false, got " + got(v));
    return take(v);
}

// A language code as the language panel stores it ("de", "pt_BR"), or empty for the system's.
// It ends up in an encyclopedia address, so nothing else gets through.
SettingsSchema::Checked language(const Variant& v) {
    if (!v.is_string())
        return refuse("expected a language code, got " + got(v));
    const auto& s = v.get_ref<const std::string&>();
    if (s.size() > 16)
        return refuse("language code is too long");
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!ok)
            return refuse("language code may hold only letters, '_' and '-'");
    }
    return take(v);
}

// Mode stems ("capitalCountry"): a short list of short names.
SettingsSchema::Checked stemList(const Variant& v) {
    if (!v.is_array() || v.size() > 16)
        return refuse("expected a list of at most 16 mode names, got " + got(v));
    for (const Variant& s : v) {
        if (!s.is_string() || s.get_ref<const std::string&>().size() > 32)
            return refuse("expected mode names of at most 32 characters");
    }
    return take(v);
}

SettingsSchema::Checked mapStyle(const Variant& v) {
    if (!v.is_array() || v.size() != 6) {
        return refuse("expected an array of 6 slots, got " +
                      (v.is_array() ? "an array of " + std::to_string(v.size()) : got(v)));
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (!SettingsSchema::isColour(v[i])) {
            return refuse("slot " + std::to_string(i) + " must be a colour such as \"#ebd497\"");
        }
    }
    // A number with no picture would paint the land with nothing; the whole style is refused,
    // so the map keeps the present (the default) one.
    SettingsSchema::Checked texture = wholeNumberIn(v[5], 0, SettingsSchema::kMapTextureCount - 1);
    if (!texture.value)
        return refuse("slot 5 (texture number): " + texture.problem);
    Variant out = v;
    out[5] = *texture.value;
    return take(out);
}

// A dictionary of dictionaries, `depth` levels deep, whose leaves pass `leaf` (which may
// normalise them). A damaged entry is left out with a note and the rest kept; a dictionary left
// empty goes too, so that no reader meets an empty shell.
using Leaf = std::function<std::optional<Variant>(const Variant&)>;

void nestedInto(const Variant& v, int depth, const Leaf& leaf, std::string_view leafName,
                const std::string& path, Variant& out, std::string& problem) {
    auto note = [&](const std::string& what) {
        if (!problem.empty())
            problem += "; ";
        problem += what;
    };
    for (const auto& [key, value] : v.items()) {
        const std::string at = path + "\"" + key + "\"";
        if (depth > 1) {
            if (!value.is_object()) {
                note(at + " is a " + got(value) + ", not a dictionary: left out");
                continue;
            }
            Variant kept = Variant::object();
            nestedInto(value, depth - 1, leaf, leafName, at + "/", kept, problem);
            if (!kept.empty())
                engine::appendNewKey(out, key, std::move(kept));
            continue;
        }
        std::optional<Variant> taken = leaf(value);
        if (!taken) {
            note(at + " is not " + std::string(leafName) + ": left out");
            continue;
        }
        // The keys of a dictionary read from a file are distinct already.
        engine::appendNewKey(out, key, std::move(*taken));
    }
}

SettingsSchema::Checked nested(const Variant& v, int depth, const Leaf& leaf,
                               std::string_view leafName) {
    if (!v.is_object())
        return refuse("expected a dictionary, got " + got(v));
    Variant out = Variant::object();
    std::string problem;
    nestedInto(v, depth, leaf, leafName, "", out, problem);
    return {std::move(out), std::move(problem)};
}

// continent -> level key -> best accuracy.
SettingsSchema::Checked scoreDict(const Variant& v) {
    return nested(
        v, 2,
        [](const Variant& best) -> std::optional<Variant> {
            if (!best.is_number() || !(best.get<double>() >= 0.0 && best.get<double>() <= 100.0))
                return std::nullopt;
            // Accuracies are reals, even where a file wrote 83 for 83.0.
            return Variant(best.get<double>());
        },
        "an accuracy from 0 to 100");
}

// A count or a time in milliseconds: a whole number from 1 to `hi`, stored as an integer.
std::optional<Variant> positiveWhole(const Variant& v, std::int64_t hi) {
    if (!isWholeNumber(v))
        return std::nullopt;
    const std::int64_t i = *engine::variantToInt(v);
    if (i < 1 || i > hi)
        return std::nullopt;
    return Variant(i);
}

// continent -> mode -> country -> how often missed.
SettingsSchema::Checked reviewMissed(const Variant& v) {
    return nested(
        v, 3, [](const Variant& n) { return positiveWhole(n, 1'000'000); },
        "a count from 1 to 1000000");
}

// continent -> level key -> {"best": ms, "perfect": ms}. A level's other entries are kept as
// they are, for a later build that may add some.
SettingsSchema::Checked recordTimes(const Variant& v) {
    return nested(
        v, 2,
        [](const Variant& entry) -> std::optional<Variant> {
            if (!entry.is_object())
                return std::nullopt;
            Variant out = entry;
            for (const char* field : {"best", "perfect"}) {
                const auto it = entry.find(field);
                if (it == entry.end())
                    continue;
                // A day is far beyond any level; the bound keeps sums and clocks sane.
                std::optional<Variant> ms = positiveWhole(*it, 86'400'000);
                if (!ms)
                    return std::nullopt;
                out[field] = std::move(*ms);
            }
            return out;
        },
        "a pair of times in milliseconds from 1 to 86400000");
}

bool sameKind(const Variant& a, const Variant& b) {
    if (a.is_number() && b.is_number())
        return true;
    return engine::variantKind(a) == engine::variantKind(b);
}

}  // namespace

bool SettingsSchema::isColour(const Variant& value) {
    if (!value.is_string())
        return false;
    // Map colours are opaque: the form with an alpha pair is not one of them.
    const std::string_view s = value.get_ref<const std::string&>();
    return s.size() == (s.starts_with('#') ? 7u : 6u) && engine::parseHexColor(s).has_value();
}

SettingsSchema::Checked SettingsSchema::check(std::string_view section, std::string_view key,
                                              const Variant& stored, const Variant& fallback) {
    if (section == "settings") {
        if (key == "orientation")
            return wholeNumberIn(stored, 0, 1);
        if (key == "lang")
            return language(stored);
        if (key == "sound")
            return numberIn(stored, 0.0, 100.0);
        if (key == "cameraTiltSliderValue")
            return numberIn(stored, 1.0, 80.0);
        if (key == "mapStyle")
            return mapStyle(stored);
        if (key == "zoomBut" || key == "showHint" || key == "shadow" || key == "color256" ||
            key == "ads" || key == "bannerResize") {
            return boolean(stored);
        }
    } else if (section == "access") {
        if (key == "colourSafe")
            return boolean(stored);
    } else if (section == "guide") {
        if (key == "firstLinesShown")
            return stemList(stored);
    } else if (section == "player") {
        if (key == "score")
            return wholeNumberIn(stored, INT64_MIN / 2, INT64_MAX / 2);
        if (key == "scoreDict")
            return scoreDict(stored);
    } else if (section == "review") {
        if (key == "missed")
            return reviewMissed(stored);
    } else if (section == "records") {
        if (key == "times")
            return recordTimes(stored);
    }
    if (!sameKind(stored, fallback)) {
        return refuse("expected a " + got(fallback) + ", got " + got(stored));
    }
    return take(stored);
}

}  // namespace game
